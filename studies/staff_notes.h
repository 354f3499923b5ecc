#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/pause.h"

namespace fretlark {

class App;

// Every staff note sounds at this velocity, softly, for this long; an answer during the pause
// deals the next note inside it.
inline constexpr int kNoteOnVelocity = 27;
inline constexpr float kNotePauseSeconds = 1.8f;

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
// position than the last. `then` follows the note's pause and note-off.
void NewStaffNote(App& app, AfterPause then = {});
// Sounds the staff note for its pause, then the note held by then goes off
// and `then` follows.
void SoundStaffNote(App& app, AfterPause then);
// Takes entry `entry` (1..21) as the staff note: StaffTop, StaffNote and
// StaffMidiNote, and its ledger lines shown.
void TakeStaffEntry(App& app, int entry);
// Shows the note head and stem at StaffTop.
void PlaceNoteHead(App& app);

}  // namespace fretlark
