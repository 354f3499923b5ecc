#include "core/language/languages.h"

namespace fretlark {

const std::vector<ProgramLanguage>& programLanguages() {
  static const std::vector<ProgramLanguage> languages = {
      {QStringLiteral("en"), QStringLiteral("English")},
      {QStringLiteral("de"), QStringLiteral("Deutsch")},
      {QStringLiteral("fr"), QStringLiteral("Fran\u00E7ais")},
  };
  return languages;
}

namespace {

// The program's code for a locale name, or empty when it does not speak it.
QString spokenCode(QString locale) {
  locale.replace(u'-', u'_');
  // "de_DE.UTF-8" and "de_DE@euro" as LANG spells them.
  locale = locale.section(u'.', 0, 0).section(u'@', 0, 0);
  if (locale.isEmpty()) return {};
  const QString language = locale.section(u'_', 0, 0);
  QString match;
  for (const ProgramLanguage& spoken : programLanguages()) {
    if (spoken.code.compare(locale, Qt::CaseInsensitive) == 0) return spoken.code;
    if (match.isEmpty() && spoken.code.compare(language, Qt::CaseInsensitive) == 0)
      match = spoken.code;
  }
  return match;
}

}  // namespace

QString chooseLanguage(const QString& kept, const QStringList& desktopLanguages) {
  if (QString code = spokenCode(kept); !code.isEmpty()) return code;
  for (const QString& desktop : desktopLanguages)
    if (QString code = spokenCode(desktop); !code.isEmpty()) return code;
  return programLanguages().front().code;
}

}  // namespace fretlark
