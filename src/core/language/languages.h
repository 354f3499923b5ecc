#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace fretlark {

// A language the program speaks: its locale name, as kept in the settings
// file and in the translation's file name, and its own name for itself.
struct ProgramLanguage {
  QString code;  // "en", "de", "fr"
  QString name;  // "English", "Deutsch", "Français"
};

// Every language the program speaks, English (its own words, no
// translation) first, the others by their code.
const std::vector<ProgramLanguage>& programLanguages();

// The language to speak: the kept one (Setup.ini's Language) when the program
// speaks it, else the first of the desktop's languages it speaks (as
// QLocale::uiLanguages gives them, "de-AT" or "de_AT"), else English. A
// regional name matches its language ("fr_CA" is French) when the program
// has no translation for that region.
QString chooseLanguage(const QString& kept, const QStringList& desktopLanguages);

}  // namespace fretlark
