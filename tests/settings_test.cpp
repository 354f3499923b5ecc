#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <chrono>
#include <future>

#include "core/settings/ini_file.h"
#include "core/settings/settings.h"

namespace fretlark {
namespace {

class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override { file = dir.path() + "/Setup.ini"; }
  void write(const QByteArray& content) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
  }
  QByteArray contents() {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  bool writeKey(const QString& key, std::int16_t value) {
    return Settings(file).write(*findNumberKey(key), value);
  }
  std::int16_t read(const QString& key) { return Settings(file).read(*findNumberKey(key)); }
  QTemporaryDir dir;
  QString file;
};

TEST_F(SettingsFile, NamesMatchWithoutRegardToCaseAndWritingUpdatesTheSameLine) {
  write("[tonewellsetup]\ndevice=3\n");
  EXPECT_EQ(readIni(kIniSection, "Device", file), "3");
  ASSERT_TRUE(writeKey("Device", 1));
  EXPECT_EQ(readIni(kIniSection, "device", file), "1");
  EXPECT_EQ(contents().count("evice"), 1) << contents().constData();
}

TEST_F(SettingsFile, OtherLinesAndSectionsAreKept) {
  write("; my comment\n[Other]\nfoo=bar\n\n[TonewellSetup]\nSnd=1\nAmount=2\n");
  ASSERT_TRUE(writeKey("Snd", 0));
  const QByteArray after = contents();
  EXPECT_TRUE(after.contains("; my comment")) << after.constData();
  EXPECT_TRUE(after.contains("foo=bar")) << after.constData();
  EXPECT_TRUE(after.contains("Amount=2")) << after.constData();
  EXPECT_TRUE(after.contains("Snd=0")) << after.constData();
  EXPECT_EQ(readIni("Other", "FOO", file), "bar");
}

TEST_F(SettingsFile, CreatesTheFileAndLeavesNoTemporaryBehind) {
  ASSERT_TRUE(writeKey("Sound", 3));
  EXPECT_EQ(readIni(kIniSection, "sound", file), "3");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Setup.ini"});
}

TEST_F(SettingsFile, LongValuesAreCutTo126Characters) {
  const QByteArray v126(126, 'x'), v200(200, 'y');
  write("[TonewellSetup]\na=" + v126 + "\nb=" + v200 + "\n");
  EXPECT_EQ(readIni(kIniSection, "a", file), QString(v126));
  EXPECT_EQ(readIni(kIniSection, "b", file), QString(QByteArray(126, 'y')));
}

TEST_F(SettingsFile, ReadOnlyFileOrMissingFolderKeepsEverythingAndDoesNotCrash) {
  write("[TonewellSetup]\nSnd=1\n");
  QFile::setPermissions(file, QFileDevice::ReadOwner);
  if (QFileInfo(file).isWritable()) GTEST_SKIP() << "running as a user who ignores permissions";
  EXPECT_FALSE(writeKey("Snd", 0));
  EXPECT_EQ(readIni(kIniSection, "Snd", file), "1");

  file = dir.path() + "/gone/Setup.ini";
  EXPECT_FALSE(writeKey("Snd", 0));
  EXPECT_FALSE(QFile::exists(file));
}

TEST_F(SettingsFile, AFileTooLargeToBeOursIsNeitherReadNorReplaced) {
  QByteArray huge = "[TonewellSetup]\nSnd=1\n";
  huge.append(QByteArray(2 << 20, 'z'));
  write(huge);
  EXPECT_EQ(readIni(kIniSection, "Snd", file), "");
  EXPECT_FALSE(writeKey("Snd", 0));
  EXPECT_EQ(contents().size(), huge.size());
}

TEST_F(SettingsFile, APipeOrAFolderIsReadAsMissingAndNeverWrittenOver) {
  // A pipe with no writer blocks an open for reading until one comes.
  ASSERT_EQ(mkfifo(file.toLocal8Bit().constData(), 0600), 0);
  auto read = std::async(std::launch::async, [this] {
    const QString value = readIni(kIniSection, "Snd", file);
    return std::make_pair(value, writeKey("Snd", 1));
  });
  if (read.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    // Let the blocked calls go: a pipe held open for reading and writing lets
    // any open of it return, and a read see its end once it is closed again.
    while (read.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
      const int fd = ::open(file.toLocal8Bit().constData(), O_RDWR | O_NONBLOCK);
      read.wait_for(std::chrono::milliseconds(100));
      if (fd >= 0) ::close(fd);
    }
    FAIL() << "reading the settings waited on a pipe";
  }
  const auto [value, written] = read.get();
  EXPECT_EQ(value, "");
  EXPECT_FALSE(written);
  struct stat info {};
  ASSERT_EQ(::stat(file.toLocal8Bit().constData(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the pipe was replaced";

  file = dir.path() + "/folder.ini";
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.ini"));
  EXPECT_EQ(readIni(kIniSection, "Snd", file), "");
  EXPECT_FALSE(writeKey("Snd", 1));
  EXPECT_TRUE(QFileInfo(file).isDir());
}

TEST_F(SettingsFile, Utf16WithAByteOrderMarkIsReadAndWrittenBackInItsOwnEncoding) {
  const QString text = QStringLiteral(
      "; r\u00e9glages \u266a\r\n[TonewellSetup]\r\nSnd=1\r\nSound=40\r\nAmount=2\r\n");
  for (const auto encoding : {QStringConverter::Utf16LE, QStringConverter::Utf16BE}) {
    const bool le = encoding == QStringConverter::Utf16LE;
    SCOPED_TRACE(le ? "little-endian" : "big-endian");
    const QByteArray mark = le ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    QStringEncoder encoder(encoding);
    write(mark + QByteArray(encoder.encode(text)));
    EXPECT_EQ(read("Sound"), 40);
    EXPECT_EQ(read("snd"), 1);

    ASSERT_TRUE(writeKey("Sound", 3));
    EXPECT_EQ(read("Sound"), 3);
    EXPECT_EQ(read("Snd"), 1);
    EXPECT_EQ(read("Amount"), 2);
    const QByteArray after = contents();
    ASSERT_TRUE(after.startsWith(mark)) << after.toHex().constData();
    QStringDecoder decoder(encoding);
    const QString decoded = decoder.decode(after.mid(2));
    EXPECT_FALSE(decoder.hasError());
    EXPECT_TRUE(decoded.contains(QStringLiteral("; r\u00e9glages \u266a")))
        << decoded.toStdString();
    EXPECT_TRUE(decoded.contains(QStringLiteral("Sound=3"))) << decoded.toStdString();
  }
}

TEST_F(SettingsFile, AFileThatIsNotTextIsLeftAsItIs) {
  const QByteArray cases[] = {
      // UTF-16 without a byte-order mark
      QByteArray("[\0T\0o\0n\0e\0w\0e\0l\0l\0S\0e\0t\0u\0p\0]\0\n\0S\0n\0d\0=\0001\0\n\0", 40),
      // a mark, then an odd number of bytes
      QByteArray("\xFF\xFE[\0S\0", 7),
      // a mark, then half a surrogate pair
      QByteArray("\xFF\xFE\x00\xD8S\0", 6),
  };
  for (const QByteArray& bytes : cases) {
    SCOPED_TRACE(bytes.toHex().constData());
    write(bytes);
    EXPECT_EQ(read("Snd"), 0);
    EXPECT_FALSE(writeKey("Snd", 1));
    EXPECT_EQ(contents(), bytes);
  }
}

TEST_F(SettingsFile, ADeviceAndItsNameGoInOneWriteAndTheNameReadsBackAsListed) {
  struct Case {
    const char* what;
    QByteArray before;  // the file as it was
    QString name;       // as the Devices list shows it
    QString stored;     // as it reads back
  };
  const QString synth = QStringLiteral("Caf\u00e9 Synth \u266a 128:0");
  const Case cases[] = {
      {"no file yet", {}, synth, synth},
      {"an older file", "[TonewellSetup]\nSnd=1\nDevice=3\n", QStringLiteral("Port"),
       QStringLiteral("Port")},
      {"a line break inside", "[TonewellSetup]\nSnd=1\n", QStringLiteral("Out\n[x]\r\tB"),
       QStringLiteral("Out [x]  B")},
      {"spaces around", "[TonewellSetup]\nSnd=1\n", QStringLiteral("  Port  "),
       QStringLiteral("Port")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(file);
    if (!c.before.isEmpty()) write(c.before);
    Settings settings(file);
    if (!c.before.isEmpty()) EXPECT_EQ(settings.read(keys::DeviceName), QString());
    ASSERT_TRUE(settings.write({{keys::Device, 2}, {keys::DeviceName, c.name}}));
    EXPECT_EQ(settings.read(keys::Device), 2);
    EXPECT_EQ(settings.read(keys::DeviceName), c.stored);
    if (c.before.contains("Snd=1")) EXPECT_EQ(settings.read(keys::Snd), 1);
    EXPECT_EQ(contents().count("evice="), 1) << contents().constData();
  }
}

TEST_F(SettingsFile, ADeviceNameKeepsItsLettersInEitherEncoding) {
  // Typed by hand in a single-byte encoding.
  write("[TonewellSetup]\nDeviceName=Caf\xe9\n");
  EXPECT_EQ(Settings(file).read(keys::DeviceName), QStringLiteral("Caf\u00e9"));

  const QString name = QStringLiteral("\u00c9tude \u266a");
  QStringEncoder encoder(QStringConverter::Utf16LE);
  write("\xFF\xFE" + QByteArray(encoder.encode(QStringLiteral("[TonewellSetup]\r\nSnd=1\r\n"))));
  ASSERT_TRUE(Settings(file).write(keys::DeviceName, name));
  EXPECT_EQ(Settings(file).read(keys::DeviceName), name);
  EXPECT_TRUE(contents().startsWith("\xFF\xFE")) << contents().toHex().constData();
}

TEST_F(SettingsFile, OnlyAUsableNumberCountsAsStored) {
  struct Case {
    QByteArray line;
    NumberKey key;
    std::optional<std::int16_t> stored;
  };
  const Case cases[] = {
      {"Device=0", keys::Device, 0},
      {"Device=-1", keys::Device, std::nullopt},
      {"Sound=3.4", keys::Sound, 3},
      {"Sound=128", keys::Sound, std::nullopt},
      {"Amount=x", keys::Amount, std::nullopt},
      {"", keys::MinSelect, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line.constData());
    write("[TonewellSetup]\n" + c.line + "\n");
    EXPECT_EQ(Settings(file).stored(c.key), c.stored);
  }
}

struct ValueCase {
  const char* key;
  const char* stored;  // nullptr: the key is missing
  int expected;
};

class StoredValues : public SettingsFile, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(StoredValues, GiveTheirNumberOrTheFirstRunDefault) {
  const ValueCase c = GetParam();
  QByteArray content = "[TonewellSetup]\n";
  if (c.stored) content += QByteArray(c.key) + "=" + c.stored + "\n";
  write(content);
  EXPECT_EQ(read(c.key), c.expected);
  EXPECT_EQ(readIni(kIniSection, c.key, file), c.stored ? QString(c.stored).trimmed() : QString());
}

INSTANTIATE_TEST_SUITE_P(
    Table, StoredValues,
    ::testing::Values(
        ValueCase{"Snd", "0", 0}, ValueCase{"Snd", "1", 1}, ValueCase{"Snd", "-1", -1},
        ValueCase{"Snd", "2", 2}, ValueCase{"Snd", nullptr, 0}, ValueCase{"Snd", "on", 0},
        ValueCase{"device", "3", 3}, ValueCase{"Device", "-1", 0}, ValueCase{"Device", "99999", 0},
        ValueCase{"Device", "2.5", 2}, ValueCase{"Device", "3.5", 4}, ValueCase{"Device", "3x", 0},
        ValueCase{"Device", "", 0}, ValueCase{"Sound", nullptr, 24}, ValueCase{"Sound", "127", 127},
        ValueCase{"Sound", "128", 24}, ValueCase{"Sound", "1e3", 24}, ValueCase{"Amount", "3", 3},
        ValueCase{"Amount", "4", 0}, ValueCase{"MinSelect", "-0", 0},
        ValueCase{"MinSelect", "nan", 0}));

}  // namespace
}  // namespace fretlark
