#pragma once

#include <array>

namespace fretlark {

// The uncover study names its letters A..G by index, 0 (A) to 6 (G).
inline constexpr int kUncoverLetterCount = 7;
constexpr char uncoverLetter(int index) {
  return static_cast<char>('A' + index);
}

// Positions of each letter A..G on the fretboard (frets 1 to 12 and the open
// strings): a run asks each letter that often, 48 turns in all.
inline constexpr std::array<int, 7> kLetterLimit{7, 7, 6, 7, 8, 6, 7};
inline constexpr int kTurnsPerRun = 48;
// No letter has this number: from the 31st draw of a letter search on, the
// last turn's letter is no longer avoided.
inline constexpr int kForcedSearchGuard = 400;
inline constexpr int kSearchDrawsBeforeGuard = 30;

// Each letter's (A..G) three staff-note numbers, each twice, highest first.
inline constexpr int kLetterStaffNotes[7][6] = {
    {1, 2, 3, 3, 2, 1},       {4, 5, 6, 6, 5, 4},       {7, 8, 9, 9, 8, 7},
    {10, 11, 12, 12, 11, 10}, {13, 14, 15, 14, 15, 13}, {16, 17, 18, 18, 17, 16},
    {19, 20, 21, 21, 20, 19},
};

// The staff-note entry (1..21) that an uncover staff-note number stands for;
// 0 for a number outside 1..21.
int uncoverNoteMap(int number);

}  // namespace fretlark
