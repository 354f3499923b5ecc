#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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
