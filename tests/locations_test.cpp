/*
 * Checks where the program finds its settings file and its instrument list. The settings file goes
 * beside the program when it runs from its build folder or from a folder that already holds
 * Setup.ini; otherwise it goes in the user's config folder, which is made private and left empty
 * until a choice changes. A file named for the run overrides all of these. The instrument list is
 * taken from the program folder, then the installed data folder, then the built-in names.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/settings/ini_file.h"
#include "core/settings/locations.h"
#include "core/sound/instrument_names.h"
#include "support/test_program.h"

namespace fretlark {
namespace {

// Makes the parent folders first. The ASSERT only leaves this helper, so a failed open still lets
// the calling test go on.
void writeFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

TEST(SettingsPlace, BesideTheProgramInItsBuildFolderOrAPortableFolderElseTheUsersFolder) {
  QTemporaryDir root;
  const QString bin = root.path() + "/bin", portable = root.path() + "/portable",
                installed = root.path() + "/usr/bin", config = root.path() + "/config/fretlark";
  // The config folder is left unmade, so no case depends on it existing.
  for (const QString& d : {bin, portable, installed}) QDir().mkpath(d);
  // A Setup.ini already present is what marks this folder as portable. The bin folder has none, so
  // only the build-folder match can put the file there.
  writeFile(portable + "/Setup.ini", "[TonewellSetup]\nSnd=1\n");
  struct Case {
    const char* name;
    ProgramPlace place;
    QString expected;
  };
  const Case cases[] = {
      {"build folder", {bin, bin, config}, bin + "/Setup.ini"},
      {"build folder named another way",
       {bin, root.path() + "/./bin/", config},
       bin + "/Setup.ini"},
      {"portable folder", {portable, bin, config}, portable + "/Setup.ini"},
      {"installed", {installed, bin, config}, config + "/Setup.ini"},
      {"installed, the build folder gone",
       {installed, root.path() + "/gone", config},
       config + "/Setup.ini"},
      {"installed, no build folder known", {installed, QString(), config}, config + "/Setup.ini"},
  };
  for (const Case& c : cases) {
    // Names the failing case, since every case shares one EXPECT.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(settingsFileFor(c.place), c.expected);
  }
}

TEST(SettingsPlace, TheUsersFolderIsUnderXdgConfigHomeAndIsMadeForTheFirstChoice) {
  QTemporaryDir root;
  // The old value is kept so it can be put back. isNull tells an unset variable from one set to an
  // empty string.
  const QByteArray before = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", (root.path() + "/cfg").toLocal8Bit());
  const QString programDir = root.path() + "/usr/bin";
  QDir().mkpath(programDir);
  const QString file = settingsFileForRun(programDir, QString());
  const QString named = settingsFileForRun(programDir, root.path() + "/named.ini");
  if (before.isNull())
    qunsetenv("XDG_CONFIG_HOME");
  else
    qputenv("XDG_CONFIG_HOME", before);

  EXPECT_EQ(file, root.path() + "/cfg/fretlark/Setup.ini");
  EXPECT_TRUE(QFileInfo(root.path() + "/cfg/fretlark").isDir());
  EXPECT_FALSE(QFile::exists(file)) << "nothing is written before a choice changes";
  EXPECT_EQ(named, root.path() + "/named.ini");
  // Nothing is written beside an installed program, not even for a named file.
  EXPECT_TRUE(QDir(programDir).isEmpty());
}

TEST(SettingsPlace, FoldersTheProgramMakesAreItsOwnersAloneAndOthersKeepTheirModes) {
  QTemporaryDir root;
  const auto mode = [](const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0u;
  };
  // A fixed umask makes the modes checked below exact. The old mask is put back at the end.
  const mode_t mask = ::umask(022);  // the usual one, which leaves 0755 for mkdir's default
  ASSERT_EQ(::mkdir(QFile::encodeName(root.path() + "/home").constData(), 0755), 0);
  EXPECT_TRUE(makePrivateFolder(root.path() + "/home/.config/fretlark"));
  // A folder that already exists still counts as success.
  EXPECT_TRUE(makePrivateFolder(root.path() + "/home/.config/fretlark"));  // already there
  // The folder that was already there keeps its mode. Only the folders made here become 0700.
  EXPECT_EQ(mode(root.path() + "/home"), 0755u);
  EXPECT_EQ(mode(root.path() + "/home/.config"), 0700u);
  EXPECT_EQ(mode(root.path() + "/home/.config/fretlark"), 0700u);

  // Where a file stands in the way, nothing is made.
  QFile blocker(root.path() + "/file");
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  EXPECT_FALSE(makePrivateFolder(root.path() + "/file/fretlark"));
  ::umask(mask);
}

TEST(SettingsPlace, AProgramGivenItsSettingsFileReadsAndWritesThatOne) {
  QTemporaryDir other;
  const QString file = other.path() + "/mine.ini";
  writeFile(file, "[TonewellSetup]\nSnd=1\n");
  // The program's own folder file says sound is on. Pointing settings elsewhere before start must
  // win over it.
  testing::TestProgram program("[TonewellSetup]\nSnd=0\n");
  program.app().settings.setFile(file);
  program.start();
  // Snd=1 means sound off.
  EXPECT_FALSE(program.app().port.soundOn()) << "read from the named file";
  program.mdi().soundOnAction()->trigger();
  EXPECT_EQ(readIni(kIniSection, "Snd", file), "0");
  program.mdi().soundOffAction()->trigger();
  EXPECT_EQ(readIni(kIniSection, "Snd", file), "1");
  // The folder's file still holds its own 0.
  EXPECT_EQ(readIni(kIniSection, "Snd", program.iniPath()), "0") << "the folder's file untouched";
}

TEST(InstrumentList, BesideTheProgramThenTheInstalledDataFolderThenTheBuiltInNames) {
  QTemporaryDir root;
  const QString bin = root.path() + "/usr/bin", data = root.path() + "/usr/share/fretlark";
  QDir().mkpath(bin);
  // The data folder is found from the program folder by going up to usr and then into
  // share/fretlark.
  ASSERT_EQ(dataFolders(bin), (QStringList{bin, data}));
  const QString builtIn0 = QString::fromLatin1(builtInInstrumentNames()[0]);

  // With no genmidi.txt anywhere, the built-in names are used.
  EXPECT_EQ(loadSoundList(bin).value(0), builtIn0);
  writeFile(data + "/genmidi.txt", "Installed\n");
  EXPECT_EQ(loadSoundList(bin), QStringList{"Installed"});
  writeFile(bin + "/genmidi.txt", "");
  EXPECT_EQ(loadSoundList(bin), QStringList{"Installed"}) << "an empty list beside is passed over";
  writeFile(bin + "/genmidi.txt", "Beside\n");
  EXPECT_EQ(loadSoundList(bin), QStringList{"Beside"});
}

}  // namespace
}  // namespace fretlark
