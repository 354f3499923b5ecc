/*
 * Tests parseCommandLine, helpText and nameSoundStreams. The first test runs a table of argument
 * lists, each with the expected action, the settings path expected for Run, and a fragment of the
 * error message expected for Error. Two further tests check that a relative settings name is
 * resolved against the current folder and that the help text names the installed locations within
 * 80-column lines. The last test checks that PulseAudio property overrides are set for the program
 * while a value the user already set is kept.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "gui/app/command_line.h"
#include "gui/app/identity.h"

namespace fretlark {
namespace {

using Action = CommandLine::Action;

TEST(CommandLine, OwnOptionsQtOptionsAndMistakes) {
  // The folder exists but mine.ini is never created, so Run accepts a settings file whose folder
  // exists even when the file itself does not.
  QTemporaryDir dir;
  const QString ini = dir.path() + QStringLiteral("/mine.ini");
  struct Case {
    QStringList args;
    Action action;
    QString settingsFile;  // for Run
    const char* error;     // a part of the message, for Error
  };
  const Case cases[] = {
      {{}, Action::Run, {}, ""},
      {{"--help"}, Action::Help, {}, ""},
      {{"-h"}, Action::Help, {}, ""},
      {{"--version"}, Action::Version, {}, ""},
      {{"--settings", ini}, Action::Run, ini, ""},
      {{"--settings=" + ini}, Action::Run, ini, ""},
      // Qt's options, with one dash or two, their values in the next argument
      // or after "=", stand beside ours.
      {{"-platform", "offscreen", "--settings", ini, "-reverse"}, Action::Run, ini, ""},
      {{"--display", ":1", "-style=fusion", "-stylesheet", "a.qss", "-geometry", "10x10"},
       Action::Run,
       {},
       ""},
      {{"-qmljsdebugger=port:1", "-name", "x", "-sync", "-nograb"}, Action::Run, {}, ""},
      // Qt's options before ours are passed over.
      {{"-platform", "xcb", "--version"}, Action::Version, {}, ""},
      // Mistakes.
      {{"--bogus"}, Action::Error, {}, "unknown option '--bogus'"},
      {{"-x"}, Action::Error, {}, "unknown option '-x'"},
      {{"--helpme"}, Action::Error, {}, "unknown option"},
      {{"song.mid"}, Action::Error, {}, "unexpected argument 'song.mid'"},
      {{"--", "song.mid"}, Action::Error, {}, "unexpected argument 'song.mid'"},
      {{"--settings"}, Action::Error, {}, "needs a file name"},
      {{"--settings="}, Action::Error, {}, "needs a file name"},
      {{"-platform"}, Action::Error, {}, "needs a value"},
      {{"--settings", dir.path()}, Action::Error, {}, "is a folder"},
      {{"--settings", dir.path() + "/no/such/folder/Setup.ini"},
       Action::Error,
       {},
       "does not exist"},
  };
  for (const Case& c : cases) {
    // One test covers every case, so the trace labels each failure with its joined arguments.
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const CommandLine line = parseCommandLine(c.args);
    // The streamed error shows the parser's own message whenever the action differs from the one
    // expected.
    EXPECT_EQ(line.action, c.action) << line.error.toStdString();
    if (c.action == Action::Run) EXPECT_EQ(line.settingsFile, c.settingsFile);
    // Matched by substring, so a case such as "--helpme" pins only part of the message.
    if (c.action == Action::Error)
      EXPECT_TRUE(line.error.contains(QLatin1String(c.error))) << line.error.toStdString();
  }
}

TEST(CommandLine, ARelativeSettingsFileIsTakenFromTheCurrentFolder) {
  QTemporaryDir dir;
  const QString before = QDir::currentPath();
  // ASSERT stops the test before parsing if the folder could not be changed, because a relative
  // name would otherwise resolve against the wrong folder.
  ASSERT_TRUE(QDir::setCurrent(dir.path()));
  const CommandLine line = parseCommandLine({"--settings", "here.ini"});
  // Restored straight after parsing so that later tests do not run inside a folder that is removed
  // when dir goes out of scope.
  QDir::setCurrent(before);
  EXPECT_EQ(line.action, Action::Run);
  // For dir /tmp/abc this expects /tmp/abc/here.ini.
  EXPECT_EQ(line.settingsFile, QDir(dir.path()).absoluteFilePath("here.ini"));
}

TEST(CommandLine, HelpSaysWhereAnInstalledProgramKeepsItsFiles) {
  const QString help = helpText();
  for (const char* part : {"$XDG_CONFIG_HOME/fretlark", "Setup.ini", "progress.sqlite",
                           "$XDG_DATA_HOME/fretlark", "genmidi.txt", "/usr/share/fretlark"})
    EXPECT_TRUE(help.contains(QLatin1String(part))) << part;
  EXPECT_FALSE(help.contains(QLatin1String("/usr/local")));
  // Every line is checked, so one line of 81 characters fails the test.
  for (const QString& line : help.split(u'\n')) EXPECT_LE(line.size(), 80) << line.toStdString();
}

TEST(DesktopIdentity, TheSoundServerListsTheProgramNotTheSynthesizer) {
  // Both are unset so that the values checked below can only come from nameSoundStreams, not from
  // the surrounding environment.
  unsetenv("PULSE_PROP_OVERRIDE_application.name");
  unsetenv("PULSE_PROP_OVERRIDE_application.id");
  // A choice of the user's stands.
  setenv("PULSE_PROP_OVERRIDE_application.icon_name", "mine", 1);
  nameSoundStreams();
  EXPECT_STREQ(std::getenv("PULSE_PROP_OVERRIDE_application.name"), "Fretlark");
  EXPECT_STREQ(std::getenv("PULSE_PROP_OVERRIDE_application.id"), "org.fretlark.Fretlark");
  // Still "mine", so an override the user already set is not overwritten.
  EXPECT_STREQ(std::getenv("PULSE_PROP_OVERRIDE_application.icon_name"), "mine");
}

}  // namespace
}  // namespace fretlark
