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

#include "app/study_state.h"
#include "settings/ini_file.h"

namespace fretlark {
namespace {

class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override { st.IniFile = dir.path() + "/Setup.ini"; }
  void write(const QByteArray& content) {
    QFile f(st.IniFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
  }
  QByteArray contents() {
    QFile f(st.IniFile);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  bool writeKey(const QString& key, std::int16_t value) {
    st.IniKey = key;
    st.IniValue = value;
    return WriteIni(st);
  }
  QTemporaryDir dir;
  StudyState st;
};

TEST_F(SettingsFile, NamesMatchWithoutRegardToCaseAndWritingUpdatesTheSameLine) {
  write("[tonewellsetup]\ndevice=3\n");
  EXPECT_EQ(ReadIni(kIniSection, "Device", st.IniFile), "3");
  ASSERT_TRUE(writeKey("Device", 1));
  EXPECT_EQ(ReadIni(kIniSection, "device", st.IniFile), "1");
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
  EXPECT_EQ(ReadIni("Other", "FOO", st.IniFile), "bar");
}

TEST_F(SettingsFile, CreatesTheFileAndLeavesNoTemporaryBehind) {
  ASSERT_TRUE(writeKey("Sound", 3));
  EXPECT_EQ(ReadIni(kIniSection, "sound", st.IniFile), "3");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Setup.ini"});
}

TEST_F(SettingsFile, LongValuesAreCutTo126Characters) {
  const QByteArray v126(126, 'x'), v200(200, 'y');
  write("[TonewellSetup]\na=" + v126 + "\nb=" + v200 + "\n");
  EXPECT_EQ(ReadIni(kIniSection, "a", st.IniFile), QString(v126));
  EXPECT_EQ(ReadIni(kIniSection, "b", st.IniFile), QString(QByteArray(126, 'y')));
}

TEST_F(SettingsFile, ReadOnlyFileOrMissingFolderKeepsEverythingAndDoesNotCrash) {
  write("[TonewellSetup]\nSnd=1\n");
  QFile::setPermissions(st.IniFile, QFileDevice::ReadOwner);
  if (QFileInfo(st.IniFile).isWritable())
    GTEST_SKIP() << "running as a user who ignores permissions";
  EXPECT_FALSE(writeKey("Snd", 0));
  EXPECT_EQ(ReadIni(kIniSection, "Snd", st.IniFile), "1");

  st.IniFile = dir.path() + "/gone/Setup.ini";
  EXPECT_FALSE(writeKey("Snd", 0));
  EXPECT_FALSE(QFile::exists(st.IniFile));
}

TEST_F(SettingsFile, AFileTooLargeToBeOursIsNeitherReadNorReplaced) {
  QByteArray huge = "[TonewellSetup]\nSnd=1\n";
  huge.append(QByteArray(2 << 20, 'z'));
  write(huge);
  EXPECT_EQ(ReadIni(kIniSection, "Snd", st.IniFile), "");
  EXPECT_FALSE(writeKey("Snd", 0));
  EXPECT_EQ(contents().size(), huge.size());
}

TEST_F(SettingsFile, APipeOrAFolderIsReadAsMissingAndNeverWrittenOver) {
  // A pipe with no writer blocks an open for reading until one comes.
  ASSERT_EQ(mkfifo(st.IniFile.toLocal8Bit().constData(), 0600), 0);
  auto read = std::async(std::launch::async, [this] {
    const QString value = ReadIni(kIniSection, "Snd", st.IniFile);
    return std::make_pair(value, writeKey("Snd", 1));
  });
  if (read.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    // Let the blocked calls go: a pipe held open for reading and writing lets
    // any open of it return, and a read see its end once it is closed again.
    while (read.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
      const int fd = ::open(st.IniFile.toLocal8Bit().constData(), O_RDWR | O_NONBLOCK);
      read.wait_for(std::chrono::milliseconds(100));
      if (fd >= 0) ::close(fd);
    }
    FAIL() << "reading the settings waited on a pipe";
  }
  const auto [value, written] = read.get();
  EXPECT_EQ(value, "");
  EXPECT_FALSE(written);
  struct stat info {};
  ASSERT_EQ(::stat(st.IniFile.toLocal8Bit().constData(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the pipe was replaced";

  st.IniFile = dir.path() + "/folder.ini";
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.ini"));
  EXPECT_EQ(ReadIni(kIniSection, "Snd", st.IniFile), "");
  EXPECT_FALSE(writeKey("Snd", 1));
  EXPECT_TRUE(QFileInfo(st.IniFile).isDir());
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
    EXPECT_EQ(ReadSetting(st, "Sound"), 40);
    EXPECT_EQ(ReadSetting(st, "snd"), 1);

    ASSERT_TRUE(writeKey("Sound", 3));
    EXPECT_EQ(ReadSetting(st, "Sound"), 3);
    EXPECT_EQ(ReadSetting(st, "Snd"), 1);
    EXPECT_EQ(ReadSetting(st, "Amount"), 2);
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
    EXPECT_EQ(ReadSetting(st, "Snd"), 0);
    EXPECT_FALSE(writeKey("Snd", 1));
    EXPECT_EQ(contents(), bytes);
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
  EXPECT_EQ(ReadSetting(st, c.key), c.expected);
  EXPECT_EQ(st.IniNumber, c.expected);
  EXPECT_EQ(st.IniText, c.stored ? QString(c.stored).trimmed() : QString());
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
