#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "core/trainer/staff_notes.h"
#include "core/trainer/trainer.h"

namespace fretlark::testing {

// How a test puts the trainer into the state it starts from, where driving
// the program there would take too long or hang on chance. Each call sets one
// piece of the study state as the program could have left it; nothing is
// shown or sounded.
class TrainerSetup {
 public:
  explicit TrainerSetup(Trainer& trainer) : state_(trainer.state_) {}

  // Staff entry 1..21 is the note asked: its letter and pitch; the next note
  // avoids its place.
  void setStaffNote(int entry) {
    const StaffNoteEntry& e = staffNoteTable().at(static_cast<size_t>(entry));
    state_.shownEntry = static_cast<std::int16_t>(entry);
    state_.staffLetter = QString(QChar(e.letter));
    state_.staffMidiNote = e.midiNote;
    state_.lastShownEntry = state_.shownEntry;
  }
  // The next note avoids the place of this entry instead; 0 avoids none.
  void setLastPlace(int entry) { state_.lastShownEntry = static_cast<std::int16_t>(entry); }
  // Which studies the fretboard answers.
  void setGuessMode(bool on) { state_.guessMode = on; }
  void setUncoverMode(bool on) { state_.uncoverMode = on; }
  // The name the last fretboard answer gave.
  void setClickedNote(const QString& name) { state_.clickedNote = name; }
  void setUncoverTurn(int turn) { state_.uncoverTurn = static_cast<std::int16_t>(turn); }
  // Each letter's (A..G) turns so far in the run.
  void setLettersFound(const std::array<float, 7>& found) { state_.letterFound = found; }
  // The letter (0 A .. 6 G, or TrainerState::kNoLetter) of the turn dealt
  // now, and the one the next search avoids.
  void setTurnLetter(int letter) { state_.targetLetter = letter; }
  void setLastTurnLetter(int letter) { state_.lastTargetLetter = letter; }
  // Name the Position on, asking the name of `cell`.
  void setMarkedPosition(FretCell cell) {
    state_.namePositionMode = true;
    state_.markedCell = cell;
    state_.lastMarkedCell = cell;
  }
  // Find by Ear on, asking for the pitch `midi`.
  void setEarNote(int midi) {
    state_.findByEarMode = true;
    state_.earMidiNote = static_cast<std::int16_t>(midi);
  }

 private:
  TrainerState& state_;
};

}  // namespace fretlark::testing
