#pragma once

#include <QString>
#include <QStringList>

namespace fretlark {

// The folder a program lies in, seen three ways: where it was built, whether
// it is a portable copy, and where the user's own configuration lives.
struct ProgramPlace {
  QString programDir;        // the folder the program was started from
  QString buildDir;          // the folder the build put it in (empty: unknown)
  QString userConfigFolder;  // the user's folder for this program's configuration
};

// Where Setup.ini lives. The build tree and a portable folder (one that
// already holds a Setup.ini) keep it beside the program, as a developer or a
// copied folder expects; an installed program never writes into its own
// folder, so it keeps the file in the user's configuration folder. Name,
// section and keys are the same everywhere, so the file can be carried over.
QString settingsFileFor(const ProgramPlace& place);

// The same for the running program: its build folder as compiled in, and
// $XDG_CONFIG_HOME/fretlark (by default ~/.config/fretlark).
ProgramPlace currentProgramPlace(const QString& programDir);
QString userConfigFolder();

// The settings file of this run: the one named on the command line, else
// the usual place. The user's configuration folder is made when the file goes
// there, so that the first choice can be kept.
QString settingsFileForRun(const QString& programDir, const QString& fromCommandLine);

// Makes `folder` and every missing folder above it, each readable by its
// owner alone (0700); folders that already exist keep their modes. Returns
// whether the folder is there afterwards.
bool makePrivateFolder(const QString& folder);

// Where the progress file (the record of every answer) lives: beside the
// program when the settings file of the run lies there (the build tree, a
// portable folder) or the folder already holds one, else in the user's data
// folder ($XDG_DATA_HOME/fretlark, by default ~/.local/share/fretlark).
QString progressFileFor(const QString& programDir, const QString& settingsFile,
                        const QString& userDataFolder);
QString userDataFolder();

// Folders searched for the program's data files, first match wins: the
// program's own folder, then the installed data folder that belongs to it
// (share/fretlark beside its bin folder, so an installed tree can be moved).
QStringList dataFolders(const QString& programDir);

}  // namespace fretlark
