#pragma once

namespace fretlark {

// The cursors by their resource numbers: the letters A..G and the plectrum.
enum class CursorId : int {
  LetterA = 101,
  LetterB,
  LetterC,
  LetterD,
  LetterE,
  LetterF,
  LetterG,
  Plectrum,
};
inline constexpr int kLetterCursorCount = 7;
// The cursor of letter 0 (A) .. 6 (G).
constexpr CursorId letterCursorId(int letter) {
  return static_cast<CursorId>(static_cast<int>(CursorId::LetterA) + letter);
}

}  // namespace fretlark
