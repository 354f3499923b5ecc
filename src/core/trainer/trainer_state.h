#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace fretlark {

// Where the studies stand. Nothing in it is saved.
struct TrainerState {
  // While false (the program is starting), a new staff note is shown silently.
  bool startupDone = false;

  // The staff note
  QString staffLetter;  // "C" .. "B"
  std::int16_t staffTop = 0;
  std::int16_t lastStaffTop = 0;
  std::int16_t staffPick = 0;  // the last draw: a staff entry, or an uncover column
  std::int16_t staffMidiNote = 0;
  // The staff entry shown (1..21, 0 before the first) and when it was shown.
  std::int16_t shownEntry = 0;
  float shownAt = 0;

  // The last answers: an answer button's letter, a fretboard press's or note label's name
  QString answerLetter;
  QString clickedNote;

  // Which study the fretboard answers
  bool guessMode = false;
  bool uncoverMode = false;

  // The uncover study: the turn's letter as its cursor number, the last
  // turn's, the letter search's draws, the turn in the run, each letter's
  // turns so far, and the drawn staff-note number.
  std::int16_t letterPick = 0;
  float targetCursor = 0;
  float lastTargetCursor = 0;
  std::int16_t pickCount = 0;
  std::int16_t uncoverTurn = 0;
  std::array<float, 7> letterFound{};
  std::int16_t uncoverNumber = 0;
  // Where the fretboard stood when "again?" was answered Yes.
  std::int16_t savedFretTop = 0;
  std::int16_t savedFretLeft = 0;

  // Shared start of the pause in progress (seconds since midnight)
  float pauseStart = 0;
};

}  // namespace fretlark
