// The studies of the board alone (Name the Position, Find by Ear) and Guess
// Notes' exact position: the parts of the trainer they add.
#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include <QCoreApplication>

#include "core/instrument/note_naming.h"
#include "core/platform/platform.h"
#include "core/trainer/note_player.h"
#include "core/trainer/staff_notes.h"
#include "core/trainer/trainer.h"
#include "core/trainer/trainer_view.h"

namespace fretlark {

namespace {

// One of `count` things by a uniform draw r in [0, 1).
std::size_t pick(float r, std::size_t count) {
  // Scales r to an index, so r = 0.5 with count 6 gives 3. The min puts a product that float
  // rounding brings up to count on the last index. Count must be at least 1, which every caller
  // ensures by returning first on an empty list.
  const auto i = static_cast<std::size_t>(std::floor(r * static_cast<float>(count)));
  return std::min(i, count - 1);
}

}  // namespace

// The board closes and opens again, and the study starts only once the reshow pause has run out.
void Trainer::startNamePositionStudy() {
  reshowFretboard([this] { namePositionStart(); });
}

void Trainer::startFindByEarStudy() {
  reshowFretboard([this] { findByEarStart(); });
}

void Trainer::namePositionStart() {
  view_.setCaption(QCoreApplication::translate("Trainer", "Name The Position"));
  view_.setBoardArrowPointer();
  // Runs while namePositionMode still holds its old value, so a previous Name the Position's name
  // offer and mark are taken down before the flag is set again.
  leaveBoardStudies();
  state_.guessMode = false;
  state_.uncoverMode = false;
  state_.namePositionMode = true;
  // The staff would tell the name: it stays empty.
  view_.hideTryAgain();
  view_.hideStaffNote();
  state_.staffNoteHidden = true;
  view_.offerTwelveNames(true);
  view_.showFretboard();
  nextNamedPosition();
}

void Trainer::findByEarStart() {
  view_.setCaption(QCoreApplication::translate("Trainer", "Find By Ear"));
  view_.setBoardPlectrumPointer();
  leaveBoardStudies();
  state_.guessMode = false;
  state_.uncoverMode = false;
  state_.findByEarMode = true;
  view_.hideTryAgain();
  view_.hideStaffNote();
  state_.staffNoteHidden = true;
  view_.showFretboard();
  nextEarNote();
}

void Trainer::leaveBoardStudies() {
  if (state_.namePositionMode) {
    view_.offerTwelveNames(false);
    view_.markPosition(std::nullopt);
  }
  state_.namePositionMode = false;
  state_.findByEarMode = false;
  state_.markedCell.reset();
  if (state_.askedCell) {
    state_.askedCell.reset();
    view_.showAskedString(QString());
  }
  // Shows the staff note again only if a board study had hidden it.
  restoreStaffNote();
}

void Trainer::keepQuestionsOnBoard() {
  // Runs after an instrument change. A marked cell that is off the new board is replaced, and
  // lastMarkedCell is cleared so the redraw may land anywhere.
  if (state_.namePositionMode && state_.markedCell && !instrument_.playable(*state_.markedCell)) {
    state_.lastMarkedCell.reset();
    nextNamedPosition();
  }
  if (state_.findByEarMode && state_.earMidiNote != 0 &&
      instrument_.cellsOf(state_.earMidiNote).empty())
    nextEarNote();
  // Guess Notes' asked string is drawn again once its cell is no longer playable.
  if (state_.askedCell && !instrument_.playable(*state_.askedCell)) chooseAskedString();
}

void Trainer::restoreStaffNote() {
  if (!state_.staffNoteHidden) return;
  state_.staffNoteHidden = false;
  view_.hideLedgerLines();
  if (state_.shownEntry > 0) view_.showStaffNote(state_.shownEntry);
  // Asked from now: an answer's time counts from here.
  state_.shownAt = platform_.secondsSinceMidnight();
}

void Trainer::nextNamedPosition() {
  const std::vector<FretCell> cells = instrument_.positions();
  if (cells.empty()) return;
  view_.hideTryAgain();
  FretCell cell;
  // The clock reseeds each draw. A repeat of the last marked cell is drawn again unless the board
  // has only one cell, so with cells A and B, after A the loop ends only on B.
  do {
    platform_.reseedFromClock();
    cell = cells[pick(platform_.random(), cells.size())];
  } while (cells.size() > 1 && state_.lastMarkedCell == cell);
  state_.markedCell = cell;
  state_.lastMarkedCell = cell;
  state_.shownAt = platform_.secondsSinceMidnight();
  view_.markPosition(cell);
}

void Trainer::nextEarNote() {
  // Every pitch alike, however many positions play it.
  std::set<int> played;
  for (FretCell cell : instrument_.positions()) played.insert(instrument_.midiNote(cell));
  if (played.empty()) return;
  const std::vector<int> pitches(played.begin(), played.end());
  view_.hideTryAgain();
  // The previous ear note is cut off before the new one is drawn.
  player_.silence();
  int pitch = 0;
  do {
    platform_.reseedFromClock();
    pitch = pitches[pick(platform_.random(), pitches.size())];
  } while (pitches.size() > 1 && pitch == state_.earMidiNote);
  state_.earMidiNote = static_cast<std::int16_t>(pitch);
  state_.shownAt = platform_.secondsSinceMidnight();
  // Before start-up is done the pitch is only chosen; nothing sounds.
  if (state_.startupDone) soundEarNote();
}

void Trainer::soundEarNote() {
  player_.noteOn(0, state_.earMidiNote, kNoteOnVelocity);
  // As with the staff note: the pitch asked by then goes off.
  pauseThen(
      platform_, state_.pauseStart, kNotePauseSeconds,
      [this] { player_.noteOff(0, state_.earMidiNote); }, &state_.earMidiNote);
}

void Trainer::answerNamePosition(const Answer& answer) {
  // Without a marked cell there is no question, and nothing is counted.
  if (!state_.markedCell) return;
  Answer given = answer;
  std::optional<int> pitchClass;
  switch (answer.source) {
    case AnswerSource::FretboardPress:
      return;  // a place is no name
    case AnswerSource::AnswerButton:
      state_.answerLetter = answer.name;
      // A name that the English naming cannot read leaves pitchClass empty, and the answer is
      // judged wrong.
      pitchClass = pitchClassOf(NoteNaming::English, answer.name);
      break;
    case AnswerSource::NoteLabel:
      state_.clickedNote = answer.name;
      pitchClass = pitchClassOf(NoteNaming::English, answer.name);
      break;
    case AnswerSource::PlayedNote:
      // Any octave: the name is asked, not the pitch.
      if (!answer.pitch) return;
      given.name = pitchName(answer.pitch->midiNote);
      state_.answerLetter = given.name;
      pitchClass = answer.pitch->midiNote % 12;
      break;
  }
  // Only pitch classes are compared: a cell sounding 52 and a played 64 both give 4.
  const bool right = pitchClass && *pitchClass == instrument_.midiNote(*state_.markedCell) % 12;
  // A wrong answer keeps the same mark; only a right one draws the next.
  if (judged(given, StudyKind::NamePosition, right)) nextNamedPosition();
}

void Trainer::setExactPosition(bool on) {
  exactPosition_ = on;
  if (!state_.guessMode) return;
  if (on) {
    chooseAskedString();
  } else if (state_.askedCell) {
    state_.askedCell.reset();
    view_.showAskedString(QString());
  }
}

void Trainer::chooseAskedString() {
  // Every cell that sounds the staff note is a candidate, and the drawn cell is what guessRight
  // compares a press with.
  const std::vector<FretCell> cells = instrument_.cellsOf(state_.staffMidiNote);
  // A staff note that is off the board asks for no string, and the empty caption clears the one
  // shown.
  if (cells.empty()) {
    state_.askedCell.reset();
    view_.showAskedString(QString());
    return;
  }
  platform_.reseedFromClock();
  const FretCell cell = cells[pick(platform_.random(), cells.size())];
  state_.askedCell = cell;
  view_.showAskedString(instrument_.stringName(cell.row));
}

}  // namespace fretlark
