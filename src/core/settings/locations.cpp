#include "core/settings/locations.h"

#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

// Set by the build for this file alone: the folder the program is built into,
// and the installed data folder relative to the installed program's folder.
#ifndef FRETLARK_BUILD_DIR
#define FRETLARK_BUILD_DIR ""
#endif
#ifndef FRETLARK_DATA_FROM_BIN
#define FRETLARK_DATA_FROM_BIN "../share/fretlark"
#endif

namespace fretlark {

namespace {

const QString kSettingsName = QStringLiteral("Setup.ini");
const QString kProgressName = QStringLiteral("progress.sqlite");

bool sameFolder(const QString& a, const QString& b) {
  if (a.isEmpty() || b.isEmpty()) return false;
  const QString ca = QFileInfo(a).canonicalFilePath();
  return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

}  // namespace

QString settingsFileFor(const ProgramPlace& place) {
  const QString beside = place.programDir + QLatin1Char('/') + kSettingsName;
  if (sameFolder(place.programDir, place.buildDir) || QFileInfo::exists(beside)) return beside;
  return place.userConfigFolder + QLatin1Char('/') + kSettingsName;
}

QString userConfigFolder() {
  // The generic location is $XDG_CONFIG_HOME (or ~/.config); the folder is
  // named for the program, in lower case like its command.
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/fretlark");
}

ProgramPlace currentProgramPlace(const QString& programDir) {
  return {programDir, QStringLiteral(FRETLARK_BUILD_DIR), userConfigFolder()};
}

QString settingsFileForRun(const QString& programDir, const QString& fromCommandLine) {
  if (!fromCommandLine.isEmpty()) return fromCommandLine;
  const ProgramPlace place = currentProgramPlace(programDir);
  const QString file = settingsFileFor(place);
  // A folder that cannot be made leaves the choices unkept, as with any
  // settings file that cannot be written.
  if (!file.startsWith(place.programDir + QLatin1Char('/')))
    makePrivateFolder(place.userConfigFolder);
  return file;
}

bool makePrivateFolder(const QString& folder) {
  const QString path = QDir::cleanPath(QDir(folder).absolutePath());
  if (QFileInfo(path).isDir()) return true;
  const QString parent = QFileInfo(path).absolutePath();
  if (parent != path && !makePrivateFolder(parent)) return false;
  // Another copy of the program may have made it meanwhile.
  return ::mkdir(QFile::encodeName(path).constData(), S_IRWXU) == 0 || QFileInfo(path).isDir();
}

QString progressFileFor(const QString& programDir, const QString& settingsFile,
                        const QString& userDataFolder) {
  const QString beside = programDir + QLatin1Char('/') + kProgressName;
  if (sameFolder(QFileInfo(settingsFile).absolutePath(), programDir) || QFileInfo::exists(beside))
    return beside;
  return userDataFolder + QLatin1Char('/') + kProgressName;
}

QString userDataFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
         QStringLiteral("/fretlark");
}

QStringList dataFolders(const QString& programDir) {
  return {programDir,
          QDir::cleanPath(programDir + QLatin1Char('/') + QStringLiteral(FRETLARK_DATA_FROM_BIN))};
}

}  // namespace fretlark
