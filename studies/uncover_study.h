#pragma once

#include <array>
#include <cstdint>

namespace fretlark {

class App;

// Positions of each letter A..G on the fretboard (frets 1 to 12 and the open
// strings): a run asks each letter that often, 48 turns in all.
inline constexpr std::array<int, 7> kLetterLimit{7, 7, 6, 7, 8, 6, 7};
inline constexpr float kForcedSearchGuard = 400;  // no cursor has this number

// The staff-note entry (1..21) that an uncover staff-note number stands for.
int UncoverNoteMap(int number);

// "Uncover  Notes": uncover every natural position, letter by letter.
void UncoverMajorNotes_Click(App& app);
// The study's start once the fretboard is shown again.
void UncoverStart(App& app);
// One turn of the uncover study, or the end of its run.
void NextUncoverNote(App& app);

}  // namespace fretlark
