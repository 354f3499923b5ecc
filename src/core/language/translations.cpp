/*
 * Installs the program's own translation and then Qt's into the running application, but only for
 * a language other than the first in programLanguages(). Qt's is tried only once the program's own
 * has loaded. The destructor removes just those whose installation succeeded, as own_ and qt_
 * record.
 */
#include "core/language/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

#include "core/language/languages.h"

namespace fretlark {

Translations::~Translations() {
  if (own_) QCoreApplication::removeTranslator(&ownTranslator_);
  if (qt_) QCoreApplication::removeTranslator(&qtTranslator_);
}

bool Translations::install(const QString& language, const QStringList& dataFolders) {
  if (language.isEmpty() || language == programLanguages().front().code) return false;
  for (const QString& folder : dataFolders) {
    // Folders are tried in order, and the first that loads the file wins.
    if (ownTranslator_.load(QStringLiteral("fretlark_") + language,
                            folder + QStringLiteral("/translations"))) {
      own_ = QCoreApplication::installTranslator(&ownTranslator_);
      break;
    }
  }
  // Without the program's own words Qt's alone would mix two languages.
  if (!own_) return false;
  // "qtbase_pt_BR" falls back to "qtbase_pt" by itself.
  if (qtTranslator_.load(QStringLiteral("qtbase_") + language,
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    qt_ = QCoreApplication::installTranslator(&qtTranslator_);
  return own_;
}

}  // namespace fretlark
