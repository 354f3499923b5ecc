#pragma once

#include <QString>
#include <QStringList>

namespace fretlark {

// What the command line asks for. Qt's own options (-platform, -display,
// -style, ...) are passed over here and left for QApplication to take.
struct CommandLine {
  enum class Action { Run, Help, Version, Error };
  Action action = Action::Run;
  QString settingsFile;  // --settings FILE, made absolute; empty: the usual place
  QString error;         // what was wrong, for Action::Error
};

// `arguments` are those after the program's name.
CommandLine parseCommandLine(const QStringList& arguments);
QStringList argumentsOf(int argc, char** argv);

// Prints the help, the version or the error (on standard error, with a hint
// to --help) and gives the exit status: 0, or 2 for a command line in error.
int answerCommandLine(const CommandLine& line);

QString helpText();
QString versionText();
// About's line under its picture: version, licence, where the program lives.
QString aboutFooter();

}  // namespace fretlark
