#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace fretlark {

// Every staff note sounds at this velocity, softly, for this long; an answer during the pause
// deals the next note inside it.
inline constexpr int kNoteOnVelocity = 27;
inline constexpr float kNotePauseSeconds = 1.8f;

// A place on the treble staff; where its head stands is the staff window's.
struct StaffNoteEntry {
  char letter;               // 'C' .. 'B'
  std::int16_t midiNote;     // sounded an octave below the written pitch, as guitars do
  std::vector<int> ledgers;  // ledger lines shown, 0 and 1 above the staff, 2 to 4 below
};

inline constexpr int kStaffEntryCount = 21;
// The 21 staff positions, entry 1 (highest) to 21 (lowest), each at a place
// of its own; index 0 is unused.
const std::array<StaffNoteEntry, kStaffEntryCount + 1>& staffNoteTable();

// The entry a uniform draw r in [0, 1) picks for the staff-note study: 1..21.
int staffEntryOfDraw(float r);

}  // namespace fretlark
