#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "core/instrument/fretboard_model.h"
#include "core/platform/platform.h"

namespace fretlark {

// Where the studies stand. Nothing in it is saved. The trainer alone writes
// it; everyone else reads it through Trainer::state().
struct TrainerState {
  // The uncover study's letter before the program's first turn: the search
  // draws until it takes a letter, as it does after a turn of a letter.
  static constexpr int kNoLetter = -1;

  // While false (the program is starting), a new staff note is shown silently.
  bool startupDone = false;

  // The staff note: the entry shown (1..21, 0 before the first), its letter
  // and sounding pitch, and when it was shown.
  std::int16_t shownEntry = 0;
  QString staffLetter;  // "C" .. "B"
  std::int16_t staffMidiNote = 0;
  ClockSeconds shownAt = 0;
  // The place the next note must not take: the entry shown last (0 before
  // the first). No two entries share a place on the staff.
  std::int16_t lastShownEntry = 0;
  std::int16_t staffPick = 0;  // the last draw: a staff entry, or an uncover column

  // The last answers: an answer button's letter, a fretboard press's or note label's name
  QString answerLetter;
  QString clickedNote;

  // Which study the fretboard answers
  bool guessMode = false;
  bool uncoverMode = false;

  // The uncover study: the turn's letter (0 A .. 6 G), the last turn's (the
  // repeat guard), the letter search's draws, the turn in the run, each
  // letter's turns so far, and the drawn staff-note number.
  std::int16_t letterPick = 0;
  int targetLetter = kNoLetter;
  int lastTargetLetter = kNoLetter;
  std::int16_t pickCount = 0;
  std::int16_t uncoverTurn = 0;
  std::array<float, 7> letterFound{};
  std::int16_t uncoverNumber = 0;

  // The studies of the board alone; the staff shows no note while one runs.
  // Name the Position: the position marked, and the one marked before it,
  // which the next avoids.
  bool namePositionMode = false;
  std::optional<FretCell> markedCell;
  std::optional<FretCell> lastMarkedCell;
  // Find by Ear: the pitch sounded (MIDI, 0 before the first).
  bool findByEarMode = false;
  std::int16_t earMidiNote = 0;
  bool staffNoteHidden = false;

  // Guess Notes with an exact position: the staff note's position on the
  // string it is asked on, the only one right.
  std::optional<FretCell> askedCell;

  // Shared start of the pause in progress (seconds since midnight)
  float pauseStart = 0;
};

}  // namespace fretlark
