#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace fretlark {

class App;

struct StaffNoteEntry {
  std::int16_t top;          // note head top, twips
  char letter;               // 'C' .. 'B'
  std::int16_t midiNote;     // sounded an octave below the written pitch, as guitars do
  std::vector<int> ledgers;  // ledger lines shown, Line3(i)
};

// The 21 staff positions, entry 1 (highest) to 21 (lowest); index 0 is unused.
const std::array<StaffNoteEntry, 22>& StaffNoteTable();

// Hides the five ledger lines.
void HideLedgerLines(App& app);
// Draws, shows and (once start-up is done) sounds a new staff note at another
// position than the last.
void NewStaffNote(App& app);
// Takes entry `entry` (1..21) as the staff note: StaffTop, StaffNote and
// StaffMidiNote, and its ledger lines shown.
void TakeStaffEntry(App& app, int entry);
// Shows the note head and stem at StaffTop.
void PlaceNoteHead(App& app);

}  // namespace fretlark
