/*
 * Registers fallback fonts for old desktop font names. For each of the sans and serif groups it
 * takes the first installed family, matched case-insensitively, and maps the names onto it; a
 * group with no installed family adds no substitution.
 */
#include "gui/artwork/font_substitutions.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>
#include <initializer_list>

namespace fretlark::artwork {

void installFontSubstitutions() {
  const QStringList installed = QFontDatabase::families();
  auto firstInstalled = [&](std::initializer_list<const char*> choices) -> QString {
    for (const char* family : choices) {
      // Returns the candidate list's own spelling of the family.
      if (installed.contains(QString::fromLatin1(family), Qt::CaseInsensitive)) return family;
    }
    return {};
  };
  const QString sans = firstInstalled({"Liberation Sans", "DejaVu Sans"});
  const QString serif = firstInstalled({"Liberation Serif", "DejaVu Serif"});
  if (!sans.isEmpty()) QFont::insertSubstitution("MS Sans Serif", sans);
  if (!serif.isEmpty()) {
    QFont::insertSubstitution("MS Serif", serif);
    QFont::insertSubstitution("Times New Roman", serif);
  }
}

}  // namespace fretlark::artwork
