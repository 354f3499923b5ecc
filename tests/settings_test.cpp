/*
 * Exercises the settings store on a Setup.ini in a fresh temporary folder. readIni gives a key's
 * raw text, Settings reads and writes typed keys, and textOfBytes, bytesOfText and visibleText
 * turn bytes into text and back. The fixture opens a new Settings for every read and write, so
 * each check goes through the file itself and not through anything held in memory. The cases cover
 * how lines, sections, case and encodings survive a write, and which files are never touched: too
 * large, not text, read-only, a pipe, a folder, a link's target. They also cover file permissions
 * and how stored text becomes a number or a default.
 */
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

#include "core/platform/byte_text.h"
#include "core/settings/ini_file.h"
#include "core/settings/settings.h"

namespace fretlark {
namespace {

class SettingsFile : public ::testing::Test {
 protected:
  // Each test gets its own folder, removed with the fixture, and the file does not exist until a
  // test writes it.
  void SetUp() override { file = dir.path() + "/Setup.ini"; }
  void write(const QByteArray& content) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
  }
  QByteArray contents() {
    QFile f(file);
    // A file that cannot be opened reads as empty, so a missing file and an empty one compare the
    // same.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  bool writeKey(const QString& key, std::int16_t value) {
    // findNumberKey's result is dereferenced without a check, so callers pass only key names it
    // knows.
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
  // Counting "evice" shows the lowercase line was rewritten in place and no second Device line was
  // added.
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
  // "FOO" finds foo in another section too, so matching ignores case in every section.
  EXPECT_EQ(readIni("Other", "FOO", file), "bar");
}

TEST_F(SettingsFile, CreatesTheFileAndLeavesNoTemporaryBehind) {
  ASSERT_TRUE(writeKey("Sound", 3));
  EXPECT_EQ(readIni(kIniSection, "sound", file), "3");
  // Only Setup.ini remains, so no temporary file from the write is left in the folder.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Setup.ini"});
}

TEST_F(SettingsFile, LongValuesAreCutTo126Characters) {
  const QByteArray v126(126, 'x'), v200(200, 'y');
  write("[TonewellSetup]\na=" + v126 + "\nb=" + v200 + "\n");
  EXPECT_EQ(readIni(kIniSection, "a", file), QString(v126));
  // A value of 200 characters reads back as its first 126, while one of exactly 126 comes back
  // whole.
  EXPECT_EQ(readIni(kIniSection, "b", file), QString(QByteArray(126, 'y')));
}

TEST_F(SettingsFile, ReadOnlyFileOrMissingFolderKeepsEverythingAndDoesNotCrash) {
  write("[TonewellSetup]\nSnd=1\n");
  QFile::setPermissions(file, QFileDevice::ReadOwner);
  // Some users, such as root, can write any file; for them the read-only case cannot be tested.
  if (QFileInfo(file).isWritable()) GTEST_SKIP() << "running as a user who ignores permissions";
  EXPECT_FALSE(writeKey("Snd", 0));
  EXPECT_EQ(readIni(kIniSection, "Snd", file), "1");

  file = dir.path() + "/gone/Setup.ini";
  EXPECT_FALSE(writeKey("Snd", 0));
  // A failed write into a missing folder must create neither the folder nor the file.
  EXPECT_FALSE(QFile::exists(file));
}

TEST_F(SettingsFile, AFileTooLargeToBeOursIsNeitherReadNorReplaced) {
  QByteArray huge = "[TonewellSetup]\nSnd=1\n";
  // 2 << 20 adds 2 MiB of filler; the checks show such a file reads as missing and is not
  // rewritten.
  huge.append(QByteArray(2 << 20, 'z'));
  write(huge);
  EXPECT_EQ(readIni(kIniSection, "Snd", file), "");
  EXPECT_FALSE(writeKey("Snd", 0));
  EXPECT_EQ(contents().size(), huge.size());
}

TEST_F(SettingsFile, APipeOrAFolderIsReadAsMissingAndNeverWrittenOver) {
  // A pipe with no writer blocks an open for reading until one comes.
  ASSERT_EQ(mkfifo(file.toLocal8Bit().constData(), 0600), 0);
  // The reads run on another thread, so a blocking open of the pipe cannot hang the test itself.
  auto read = std::async(std::launch::async, [this] {
    const QString value = readIni(kIniSection, "Snd", file);
    return std::make_pair(value, writeKey("Snd", 1));
  });
  // After twenty seconds the loop keeps opening the pipe until the worker returns. Leaving with
  // the worker still blocked would hang on the future, whose lambda also uses this fixture.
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
  // A folder reads as missing too, and the failed write leaves it a folder.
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
    // The byte-order mark is written by hand because the encoder adds none by default, and the
    // store needs the mark to tell which encoding the file uses.
    const QByteArray mark = le ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    QStringEncoder encoder(encoding);
    write(mark + QByteArray(encoder.encode(text)));
    EXPECT_EQ(read("Sound"), 40);
    EXPECT_EQ(read("snd"), 1);

    // Rewriting one key must keep the other keys and the comment, and keep the file's encoding and
    // mark.
    ASSERT_TRUE(writeKey("Sound", 3));
    EXPECT_EQ(read("Sound"), 3);
    EXPECT_EQ(read("Snd"), 1);
    EXPECT_EQ(read("Amount"), 2);
    const QByteArray after = contents();
    ASSERT_TRUE(after.startsWith(mark)) << after.toHex().constData();
    QStringDecoder decoder(encoding);
    // After the two mark bytes, the rest must decode cleanly in the same UTF-16 encoding.
    const QString decoded = decoder.decode(after.mid(2));
    EXPECT_FALSE(decoder.hasError());
    EXPECT_TRUE(decoded.contains(QStringLiteral("; r\u00e9glages \u266a")))
        << decoded.toStdString();
    EXPECT_TRUE(decoded.contains(QStringLiteral("Sound=3"))) << decoded.toStdString();
  }
}

TEST_F(SettingsFile, AFileThatIsNotTextIsLeftAsItIs) {
  // Explicit lengths keep the embedded NULs. "\0001" is the escape \000 followed by the digit 1,
  // since an octal escape ends after three digits.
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
    // Such a file reads as having no value (0), and a write fails rather than replace it.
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
  // A name mixing ASCII, a two-byte letter and a three-byte symbol in UTF-8.
  const QString synth = QStringLiteral("Caf\u00e9 Synth \u266a 128:0");
  const Case cases[] = {
      {"no file yet", {}, synth, synth},
      {"an older file", "[TonewellSetup]\nSnd=1\nDevice=3\n", QStringLiteral("Port"),
       QStringLiteral("Port")},
      {"a line break inside", "[TonewellSetup]\nSnd=1\n", QStringLiteral("Out\n[x]\r\tB"),
       QStringLiteral("Out\n[x]\r\tB")},
      {"spaces around", "[TonewellSetup]\nSnd=1\n", QStringLiteral("  Port  "),
       QStringLiteral("  Port  ")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(file);
    if (!c.before.isEmpty()) write(c.before);
    Settings settings(file);
    // A file written before names were kept has none, and a missing name reads as an empty string.
    if (!c.before.isEmpty()) EXPECT_EQ(settings.read(keys::DeviceName), QString());
    // Both keys go in one write call. A name holding line breaks or a section-like "[x]" must come
    // back unchanged.
    ASSERT_TRUE(settings.write({{keys::Device, 2}, {keys::DeviceName, c.name}}));
    EXPECT_EQ(settings.read(keys::Device), 2);
    EXPECT_EQ(settings.read(keys::DeviceName), c.stored);
    if (c.before.contains("Snd=1")) EXPECT_EQ(settings.read(keys::Snd), 1);
    // "evice=" matches the Device line but not DeviceName, so exactly one match means the old
    // Device line was replaced, not duplicated.
    EXPECT_EQ(contents().count("evice="), 1) << contents().constData();
  }
}

TEST_F(SettingsFile, ADeviceNameKeepsItsLettersInEitherEncoding) {
  // Typed by hand in a single-byte encoding.
  write("[TonewellSetup]\nDeviceName=Caf\xe9\n");
  EXPECT_EQ(Settings(file).read(keys::DeviceName), QStringLiteral("Caf\u00e9"));

  const QString name = QStringLiteral("\u00c9tude \u266a");
  QStringEncoder encoder(QStringConverter::Utf16LE);
  // A UTF-16LE file with its mark; writing the name must keep both the name's letters and the
  // mark.
  write("\xFF\xFE" + QByteArray(encoder.encode(QStringLiteral("[TonewellSetup]\r\nSnd=1\r\n"))));
  ASSERT_TRUE(Settings(file).write(keys::DeviceName, name));
  EXPECT_EQ(Settings(file).read(keys::DeviceName), name);
  EXPECT_TRUE(contents().startsWith("\xFF\xFE")) << contents().toHex().constData();
}

TEST(ByteText, EveryByteStringComesBackAndShowsOnlyVisibleCharacters) {
  const struct {
    QByteArray bytes;
    QString shown;
  } cases[] = {
      {"Caf\xc3\xa9 \xe2\x99\xaa", QStringLiteral("Caf\u00e9 \u266a")},
      {"a\nb\tc\x7f", QStringLiteral("a\u240Ab\u2409c\u2421")},
      {"\xe2\x80\xae"
       "evil",
       QStringLiteral("<U+202E>evil")},  // right-to-left override
      {"x\xe2\x81\xa6y\xe2\x80\x8bz", QStringLiteral("x<U+2066>y<U+200B>z")},
      {"\xc2\x85", QStringLiteral("<U+0085>")},  // a C1 control: next line
      {"bad \xff\xc3", QStringLiteral("bad <FF><C3>")},
      {"\xc0\xaf", QStringLiteral("<C0><AF>")},            // an over-long slash
      {"\xed\xb3\xbf", QStringLiteral("<ED><B3><BF>")},    // an encoded surrogate
      {"\xf0\x9f\x8e\xb8", QStringLiteral("\U0001F3B8")},  // a guitar, beyond 16 bits
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes.toHex().constData());
    // textOfBytes must keep any byte string recoverable by bytesOfText, even bytes that are not
    // valid UTF-8. visibleText shows control and invisible characters as a picture symbol or a
    // <U+...> code, and undecodable bytes as <XX>.
    const QString text = textOfBytes(c.bytes);
    EXPECT_EQ(bytesOfText(text), c.bytes);
    EXPECT_EQ(visibleText(text), c.shown);
  }
  // Every single byte and every pair of bytes.
  for (int a = 0; a < 256; ++a)
    for (int b = 0; b < 256; ++b) {
      // The 65,536 two-byte strings cover every byte next to every other, including broken and
      // partial UTF-8 sequences.
      const QByteArray bytes{static_cast<char>(a), static_cast<char>(b)};
      ASSERT_EQ(bytesOfText(textOfBytes(bytes)), bytes) << bytes.toHex().constData();
    }
}

// Every name a MIDI system can list comes back from the file as it went in:
// the next start finds the same port.
TEST_F(SettingsFile, NamesComeBackWhateverTheirLengthAndBytes) {
  const struct {
    const char* what;
    QString name;
  } cases[] = {
      {"300 bytes", QString(300, QLatin1Char('p'))},
      {"200 two-byte letters", QString(200, QChar(0x00e9))},
      {"line breaks and a tab", QStringLiteral("Out\n[Other]\r\nSnd=1\tB")},
      {"spaces at both ends", QStringLiteral("  Port  ")},
      {"a right-to-left override", QStringLiteral("\u202Eduo:MIDI 1")},
      {"bytes that are not UTF-8", textOfBytes("Synth \xff\xfe:out \xc3")},
      {"percent signs", QStringLiteral("100% %41 %")},
      {"what the parser could take for syntax", QStringLiteral("<<<END ;x =y [z] \\")},
      {"a NUL and DEL", QStringLiteral("a") + QChar(0) + QStringLiteral("b\x7f")},
  };
  const QByteArray before = "[TonewellSetup]\nSnd=1\n[Other]\nfoo=bar\n";
  write(before);
  // A plain name first fixes how many line breaks a correct file has. Every case must give the
  // same count, so no name can add a line.
  ASSERT_TRUE(Settings(file).write({{keys::ListenMode, 2}, {keys::ListenMidiPort, "plain"}}));
  const qsizetype lines = contents().count('\n');
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts again from the same file.
    write(before);
    ASSERT_TRUE(Settings(file).write({{keys::ListenMode, 2}, {keys::ListenMidiPort, c.name}}));
    EXPECT_EQ(Settings(file).read(keys::ListenMidiPort), c.name);
    EXPECT_EQ(read("Snd"), 1);
    EXPECT_EQ(read("ListenMode"), 2);
    EXPECT_EQ(readIni("Other", "foo", file), "bar");
    const QByteArray text = contents();
    EXPECT_EQ(text.count('\n'), lines) << text.constData();
    EXPECT_TRUE(QString::fromUtf8(text).isValidUtf16());
    // The written file must be valid UTF-8 that textOfBytes reads the same way. So names holding
    // bytes that are not UTF-8 are stored in a UTF-8 form and still read back exactly.
    EXPECT_EQ(textOfBytes(text), QString::fromUtf8(text)) << "the file stays UTF-8";
  }
}

TEST_F(SettingsFile, NamesWrittenByHandOrByAnOlderVersionReadAsTheyStand) {
  write("[TonewellSetup]\nListenMidiPort=Synth 100% %zz\nDeviceName=Caf\xe9 %41\n");
  // Percent signs are taken as they stand and not decoded.
  EXPECT_EQ(Settings(file).read(keys::ListenMidiPort), "Synth 100% %zz");
  // Not UTF-8: single-byte text, taken whole.
  EXPECT_EQ(Settings(file).read(keys::DeviceName), QStringLiteral("Caf\u00e9 %41"));
}

// A Setup.ini that is a link (a copied portable folder) never changes the
// file it points to: the link becomes a file of the program's own.
TEST_F(SettingsFile, ALinkIsReplacedByAFileOfItsOwnAndItsTargetStaysAsItWas) {
  const struct {
    const char* what;
    QByteArray target;  // empty: the link dangles
    int snd;            // as the new file reads
  } cases[] = {
      {"a shell start-up file", "export PATH=/opt/bin:$PATH\nalias ll='ls -l'\n[x]\ny=1\n", 0},
      {"another Setup.ini", "; mine\n[Other]\nfoo=bar\n[TonewellSetup]\nSnd=1\nSound=40\n", 1},
      {"nothing", {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(file);
    const QString target = dir.path() + "/elsewhere";
    QFile::remove(target);
    if (!c.target.isEmpty()) {
      QFile out(target);
      ASSERT_TRUE(out.open(QIODevice::WriteOnly));
      out.write(c.target);
    }
    // QFile::link makes Setup.ini a symbolic link to the target, which in the last case does not
    // exist.
    ASSERT_TRUE(QFile::link(target, file));

    // The write replaces the link with a regular file, so the target's bytes, or its absence, stay
    // as they were.
    ASSERT_TRUE(writeKey("Sound", 3));
    QFile after(target);
    if (c.target.isEmpty()) {
      EXPECT_FALSE(after.exists());
    } else {
      ASSERT_TRUE(after.open(QIODevice::ReadOnly));
      EXPECT_EQ(after.readAll(), c.target);
    }
    EXPECT_FALSE(QFileInfo(file).isSymLink());
    EXPECT_EQ(read("Sound"), 3);
    EXPECT_EQ(read("Snd"), c.snd);
    const QByteArray own = contents();
    // Only the program's own section values carry over from the target: the Setup.ini case keeps
    // Snd=1, while other sections, comments and the shell file's lines are left out.
    EXPECT_FALSE(own.contains("PATH") || own.contains("foo") || own.contains("y=1"))
        << own.constData();
    struct stat info {};
    ASSERT_EQ(::stat(file.toLocal8Bit().constData(), &info), 0);
    // The new file is readable and writable by its owner only.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
  }
}

TEST_F(SettingsFile, ANewFileIsTheOwnersAloneAndAnExistingOneKeepsItsMode) {
  const auto mode = [this] {
    struct stat info {};
    return ::stat(file.toLocal8Bit().constData(), &info) == 0 ? info.st_mode & 07777 : 0u;
  };
  const mode_t mask = ::umask(0);  // the most open umask must not widen the file
  ASSERT_TRUE(writeKey("Snd", 1));
  // A newly created file is 0600 even under a umask of 0.
  EXPECT_EQ(mode(), 0600u);
  ASSERT_EQ(::chmod(file.toLocal8Bit().constData(), 0640), 0);
  ASSERT_TRUE(writeKey("Snd", 0));
  ::umask(mask);
  // Rewriting an existing file keeps its 0640 rather than resetting it to 0600.
  EXPECT_EQ(mode(), 0640u);
  EXPECT_EQ(read("Snd"), 0);
}

TEST_F(SettingsFile, OnlyAUsableNumberCountsAsStored) {
  struct Case {
    QByteArray line;
    NumberKey key;
    // stored gives nullopt for a missing or unusable value, where read falls back to a default.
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
  // readIni returns the stored text trimmed, or an empty string when the key is missing.
  EXPECT_EQ(readIni(kIniSection, c.key, file), c.stored ? QString(c.stored).trimmed() : QString());
}

// Snd takes -1, 0, 1 and 2 as stored, but "on" gives 0. Device rejects -1, 99999, "3x" and an
// empty value. A fraction rounds half to even: 2.5 gives 2 and 3.5 gives 4. Sound gives 24 when it
// is missing, 128 or "1e3", and Amount 4, MinSelect "-0" and "nan" all give 0.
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
