/*
 * Reads a note name as a pitch class. The trimmed text's first letter, in either case, is looked
 * up in a table that starts at A; a following sharp adds 1 and a flat adds 11, and the sum is
 * reduced modulo 12.
 */
#include "core/trainer/note_names.h"

namespace fretlark {

std::optional<int> pitchClassOfName(const QString& name) {
  static constexpr int kLetterClass[7] = {9, 11, 0, 2, 4, 5, 7};  // A .. G
  const QString text = name.trimmed();
  if (text.isEmpty() || text.size() > 2) return std::nullopt;
  const QChar letter = text.at(0).toUpper();
  if (letter < QLatin1Char('A') || letter > QLatin1Char('G')) return std::nullopt;
  int pitchClass = kLetterClass[letter.toLatin1() - 'A'];
  if (text.size() == 2) {
    const QChar sign = text.at(1);
    if (sign == QLatin1Char('#') || sign == QChar(0x266F))
      pitchClass += 1;
    else if (sign == QLatin1Char('b') || sign == QChar(0x266D))
      pitchClass += 11;
    else
      return std::nullopt;
  }
  // Cb gives 0 + 11 = 11, which is B; B# gives 11 + 1 = 12, which wraps to 0.
  return pitchClass % 12;
}

}  // namespace fretlark
