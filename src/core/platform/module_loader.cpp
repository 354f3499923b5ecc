/*
 * Finds a module library in a list of folders and resolves one entry point in it, giving null and
 * a reason the player can read when it cannot. moduleFolders sets the search order from an
 * environment variable, the executable's folder and two paths fixed at build time; loadModuleEntry
 * walks that order, opens the first file that exists with dlopen and looks the symbol up with
 * dlsym.
 */
#include "core/platform/module_loader.h"

#include <dlfcn.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace fretlark {

namespace {

// canonicalFilePath follows the /proc link, and section drops the last component, so
// "/usr/bin/fretlark" gives "/usr/bin"; an unresolvable link gives empty text.
QString programFolder() {
  // The executable's folder, also before (or without) a QCoreApplication.
  return QFileInfo(QStringLiteral("/proc/self/exe"))
      .canonicalFilePath()
      .section(QLatin1Char('/'), 0, -2);
}

}  // namespace

QStringList moduleFolders() {
  const QString chosen = qEnvironmentVariable("FRETLARK_MODULE_DIR");
  // When set, the variable replaces the whole list, with no fallback to the other folders.
  if (!chosen.isEmpty()) return {chosen};
  const QString program = programFolder();
  QStringList folders{program,
                      QDir::cleanPath(program + QStringLiteral("/" FRETLARK_MODULES_FROM_BIN))};
  const QString built = QStringLiteral(FRETLARK_BUILD_BIN_DIR);
  // The check is an exact string match, so it only keeps the build folder from being searched
  // twice when it is spelled the same as one already listed.
  if (!folders.contains(built)) folders << built;
  return folders;
}

void* loadModuleEntry(const QString& fileName, const char* entry, const QString& purpose,
                      QString& why) {
  QString path;
  for (const QString& folder : moduleFolders()) {
    const QString candidate = folder + QLatin1Char('/') + fileName;
    if (QFileInfo::exists(candidate)) {
      path = candidate;
      break;
    }
  }
  if (path.isEmpty()) {
    // The folder list is built again here so the message names every place searched.
    why = QStringLiteral("%1 needs %2, which is not installed (looked in %3)")
              .arg(purpose, fileName, moduleFolders().join(QStringLiteral(", ")));
    return nullptr;
  }
  // A second call finds the library already loaded and only counts it again.
  void* module = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    const char* error = dlerror();
    why = QStringLiteral("%1 needs %2, which could not be loaded (%3)")
              .arg(purpose, path, QString::fromLocal8Bit(error ? error : "unknown error"));
    return nullptr;
  }
  void* found = dlsym(module, entry);
  // A module that opens but lacks the entry point is reported as one that does not match this
  // version of the program.
  if (found == nullptr)
    why = QStringLiteral(
              "%1 needs %2 of this version of the program, and the one found is not "
              "(%3)")
              .arg(purpose, fileName, path);
  return found;
}

}  // namespace fretlark
