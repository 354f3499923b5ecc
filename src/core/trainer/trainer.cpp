#include "core/trainer/trainer.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "core/platform/platform.h"
#include "core/trainer/memory_draw.h"
#include "core/trainer/note_player.h"
#include "core/trainer/staff_notes.h"
#include "core/trainer/trainer_view.h"
#include "core/trainer/uncover_tables.h"

namespace fretlark {

namespace {

// Draws of a staff note that lies on the board before one that does not is taken.
constexpr int kExactPositionDraws = 200;

// Numbers run letter by letter, A to G, each from its highest staff position down.
constexpr std::array<int, 22> kUncoverNoteMap{0, 4,  11, 18, 3,  10, 17, 2,  9, 16, 1,
                                              8, 15, 7,  14, 21, 6,  13, 20, 5, 12, 19};

// The turn's letter; before the program's first turn, A.
int letterOf(int target) {
  return std::clamp(target, 0, kUncoverLetterCount - 1);
}

// The position of a pitch on a known string, if it can be played there.
std::optional<FretCell> cellOnString(const Instrument& instrument, int midi, int row) {
  if (row < 0 || row >= instrument.stringCount()) return std::nullopt;
  const FretCell cell{midi - instrument.open[row], row};
  if (!instrument.playable(cell)) return std::nullopt;
  return cell;
}

int sum(const std::array<int, 7>& counts) {
  int total = 0;
  for (int n : counts) total += n;
  return total;
}

}  // namespace

int uncoverNoteMap(int number) {
  return number >= 1 && number <= 21 ? kUncoverNoteMap[number] : 0;
}

Trainer::Trainer(Platform& platform, NotePlayer& player, TrainerView& view)
    : platform_(platform),
      player_(player),
      view_(view),
      letterLimits_(instrument_.letterCounts()),
      turnsPerRun_(sum(letterLimits_)) {}

void Trainer::setInstrument(const Instrument& instrument) {
  instrument_ = instrument;
  letterLimits_ = instrument_.letterCounts();
  turnsPerRun_ = sum(letterLimits_);
  keepQuestionsOnBoard();
}

// --- Answers

void Trainer::answer(const Answer& answer) {
  if (state_.namePositionMode) {
    answerNamePosition(answer);
    return;
  }
  if (state_.findByEarMode) {
    answerFindByEar(answer);
    return;
  }
  switch (answer.source) {
    case AnswerSource::AnswerButton:
      state_.answerLetter = answer.name;
      if (judge(answer, StudyKind::Staff)) {
        view_.hideLedgerLines();
        newStaffNote();
      }
      return;
    case AnswerSource::NoteLabel:
      state_.clickedNote = answer.name;
      if (judge(answer, StudyKind::Staff)) {
        view_.hideLedgerLines();
        newStaffNote();
      }
      return;
    case AnswerSource::FretboardPress:
      answerFretboardPress(answer);
      return;
    case AnswerSource::PlayedNote:
      answerPlayed(answer);
      return;
  }
}

bool Trainer::judge(const Answer& answer, StudyKind study) {
  return judged(answer, study, answer.name == state_.staffLetter);
}

JudgedAnswer Trainer::question(const Answer& answer, StudyKind study, bool right) const {
  JudgedAnswer judged{answer, study,          state_.shownEntry, state_.staffMidiNote,
                      right,  state_.shownAt, std::nullopt};
  switch (study) {
    case StudyKind::NamePosition:
      judged.staffEntry = 0;
      judged.midiNote = state_.markedCell ? instrument_.midiNote(*state_.markedCell) : 0;
      judged.askedCell = state_.markedCell;
      break;
    case StudyKind::FindByEar:
      judged.staffEntry = 0;
      judged.midiNote = state_.earMidiNote;
      break;
    case StudyKind::Guess:
      judged.askedCell = state_.askedCell;
      break;
    case StudyKind::Staff:
    case StudyKind::Uncover:
      break;
  }
  return judged;
}

bool Trainer::judged(const Answer& answer, StudyKind study, bool right) {
  count(right);
  // Told before the next note is drawn, while the question is still the one answered.
  if (observer_) observer_(question(answer, study, right));
  if (!right) view_.showTryAgain();
  return right;
}

void Trainer::count(bool right) {
  const ScoreCount::Counted counted = score_.count(right);
  if (counted == ScoreCount::Counted::No) return;
  view_.showScore(score_.wrong(), score_.total(), score_.right());
  if (counted != ScoreCount::Counted::TriesUp) return;
  platform_.messageBox(
      {QCoreApplication::translate("Trainer", "%1 Tries are up !").arg(score_.triesLimit()),
       QCoreApplication::translate("Trainer", "Tries Up"), MessageBoxRequest::Buttons::Ok,
       MessageBoxRequest::Icon::Information});
}

void Trainer::answerFretboardPress(const Answer& answer) {
  if (state_.guessMode) {
    state_.clickedNote = answer.name;
    if (judged(answer, StudyKind::Guess, guessRight(answer))) {
      view_.hideLedgerLines();
      // The uncover study may have been chosen during the new note.
      newStaffNote([this, answer] { answerUncover(answer); });
      return;
    }
  }
  answerUncover(answer);
}

bool Trainer::guessRight(const Answer& press) const {
  if (state_.askedCell) return press.cell == state_.askedCell;
  return press.name == state_.staffLetter;
}

void Trainer::answerUncover(const Answer& answer) {
  if (!state_.uncoverMode) return;
  state_.clickedNote = answer.name;
  if (!judge(answer, StudyKind::Uncover)) return;
  // If the fretboard closed during a note, it opens again to show the find.
  if (answer.cell) view_.uncoverCell(*answer.cell);
  view_.hideLedgerLines();
  nextUncoverTurn();
}

void Trainer::answerPlayed(const Answer& answer) {
  if (!answer.pitch) return;
  const int midi = answer.pitch->midiNote;
  // Named as the board names its positions: the letter, a sharp where it has one.
  Answer played = answer;
  played.name = pitchName(midi);
  // The staff study asks for the note itself: its letter in the wrong octave
  // is another note.
  if (!state_.guessMode && !state_.uncoverMode) {
    state_.answerLetter = played.name;
    if (judged(played, StudyKind::Staff, midi == state_.staffMidiNote)) {
      view_.hideLedgerLines();
      newStaffNote();
    }
    return;
  }
  // A MIDI guitar that tells the string gives one position: it answers as a
  // press there would. A note past the last fret is known by its pitch alone.
  if (answer.pitch->string) {
    if (const std::optional<FretCell> cell =
            cellOnString(instrument_, midi, *answer.pitch->string)) {
      played.cell = cell;
      played.name = instrument_.note(*cell);
      answerFretboardPress(played);
      return;
    }
  }
  if (state_.guessMode) {
    state_.clickedNote = played.name;
    if (judged(played, StudyKind::Guess, midi == state_.staffMidiNote)) {
      view_.hideLedgerLines();
      // As with a press, the uncover study may have been chosen during the new note.
      newStaffNote([this, played] { answerPlayedUncover(played); });
    }
    return;
  }
  answerPlayedUncover(played);
}

void Trainer::answerFindByEar(const Answer& answer) {
  Answer given = answer;
  int midi = 0;
  switch (answer.source) {
    case AnswerSource::AnswerButton:
      return;  // a letter is no pitch
    case AnswerSource::FretboardPress:
    case AnswerSource::NoteLabel:
      // A shown note name lies on its position: a click on it is a press there.
      if (!answer.cell) return;
      midi = instrument_.midiNote(*answer.cell);
      break;
    case AnswerSource::PlayedNote:
      if (!answer.pitch) return;
      midi = answer.pitch->midiNote;
      given.name = pitchName(midi);
      // With its string told, the position too is kept.
      if (answer.pitch->string) given.cell = cellOnString(instrument_, midi, *answer.pitch->string);
      break;
  }
  state_.clickedNote = given.name;
  if (judged(given, StudyKind::FindByEar, midi == state_.earMidiNote)) {
    nextEarNote();
    return;
  }
  // Heard again, to compare.
  soundEarNote();
}

void Trainer::answerPlayedUncover(const Answer& played) {
  if (!state_.uncoverMode) return;
  // Lowest fret first: on most tunings no two positions of a pitch share a fret.
  const std::vector<FretCell> cells = instrument_.cellsOf(played.pitch->midiNote);
  if (cells.empty()) {
    // Off the board: it stands for no position, so it finds none.
    state_.clickedNote = played.name;
    judged(played, StudyKind::Uncover, false);
    return;
  }
  // The lowest position still covered; once all are found, the lowest again.
  const auto covered = std::find_if(cells.begin(), cells.end(),
                                    [this](FretCell cell) { return view_.cellCovered(cell); });
  Answer press = played;
  press.cell = covered != cells.end() ? *covered : cells.front();
  press.name = instrument_.note(*press.cell);
  answerUncover(press);
}

// --- Staff notes

void Trainer::placeUnlikeLast(const std::function<int()>& drawEntry) {
  const StaffNoteEntry* entry = nullptr;
  view_.hideLedgerLines();
  do {
    platform_.reseedFromClock();
    const int drawn = drawEntry();
    entry = &staffNoteTable().at(static_cast<size_t>(drawn));
    state_.shownEntry = static_cast<std::int16_t>(drawn);
    state_.staffLetter = QString(QChar(entry->letter));
    state_.staffMidiNote = entry->midiNote;
  } while (state_.shownEntry == state_.lastShownEntry);
  state_.staffNoteHidden = false;
  view_.showStaffNote(state_.shownEntry);
  state_.lastShownEntry = state_.shownEntry;
  state_.shownAt = platform_.secondsSinceMidnight();
}

void Trainer::soundStaffNote(AfterPause then) {
  player_.noteOn(0, state_.staffMidiNote, kNoteOnVelocity);
  // The note held then: a nested note's, if one started during the pause.
  auto noteOff = [this] { player_.noteOff(0, state_.staffMidiNote); };
  if (!then) {
    // Every such remainder is the same note-off, so a long run of answers,
    // each inside the last one's pause, waits as one.
    pauseThen(platform_, state_.pauseStart, kNotePauseSeconds, noteOff, &state_.staffMidiNote);
    return;
  }
  pauseThen(platform_, state_.pauseStart, kNotePauseSeconds, [noteOff, then = std::move(then)] {
    noteOff();
    then();
  });
}

void Trainer::newStaffNote(AfterPause then) {
  view_.hideTryAgain();
  player_.silence();
  const int shown = state_.shownEntry;
  auto drawEntry = [this, shown](bool remember) {
    const float r = platform_.random();
    std::optional<int> remembered;
    if (memory_ && remember) {
      const StudyKind study = state_.guessMode ? StudyKind::Guess : StudyKind::Staff;
      memory_([&](const MemoryModel& memory) {
        remembered =
            memoryStaffEntry(study, instrument_, memory, platform_.msSinceEpoch(), r, shown);
      });
    }
    return static_cast<std::int16_t>(remembered ? *remembered : staffEntryOfDraw(r));
  };
  placeUnlikeLast([this, drawEntry] {
    state_.staffPick = drawEntry(true);
    // Asked on a string, the note must lie on the board (a bass or a capo
    // leaves some staff notes off it): the classic draw finds one, and after
    // many tries, should none lie there, the note is asked without a string.
    for (int tries = 0;
         asksExactPosition() && tries < kExactPositionDraws &&
         instrument_.cellsOf(staffNoteTable().at(static_cast<size_t>(state_.staffPick)).midiNote)
             .empty();
         ++tries)
      state_.staffPick = drawEntry(false);
    return state_.staffPick;
  });
  if (asksExactPosition()) chooseAskedString();
  if (!state_.startupDone) {
    if (then) then();
    return;
  }
  soundStaffNote(std::move(then));
}

void Trainer::nextQuestion() {
  if (state_.namePositionMode) {
    nextNamedPosition();
    return;
  }
  if (state_.findByEarMode) {
    nextEarNote();
    return;
  }
  const bool boardVisible = view_.fretboardVisible();
  view_.hideLedgerLines();
  if (boardVisible && !state_.guessMode)
    nextUncoverTurn();
  else
    newStaffNote();
}

// --- Study starts

void Trainer::reshowFretboard(AfterPause then) {
  view_.openFretboard();
  view_.closeFretboard();
  // A command chosen now runs in full inside this pause; the shared pause
  // start then ends this pause as soon as it returns.
  pauseThen(platform_, state_.pauseStart, kFretboardReshowPauseSeconds,
            [this, then = std::move(then)] {
              view_.showFretboard();
              if (then) then();
            });
}

void Trainer::startGuessStudy() {
  reshowFretboard([this] { guessStart(); });
}

void Trainer::startUncoverStudy() {
  reshowFretboard([this] { uncoverStart(); });
}

void Trainer::guessStart() {
  view_.setCaption(QCoreApplication::translate("Trainer", "Guess The Notes"));
  view_.setBoardPlectrumPointer();
  leaveBoardStudies();
  state_.guessMode = true;
  state_.uncoverMode = false;
  if (asksExactPosition()) chooseAskedString();
  // The note already on the staff is the first one to find.
  view_.showFretboard();
}

void Trainer::uncoverStart() {
  view_.setCaption(QCoreApplication::translate("Trainer", "UnCover The Notes"));
  leaveBoardStudies();
  view_.showLetterLabel();
  state_.pickCount = 0;
  state_.uncoverMode = true;
  state_.guessMode = false;
  state_.letterFound.fill(0);
  state_.uncoverTurn = 0;
  // The repeat guard is left as the last run left it: a new run never opens
  // with the letter the previous run ended on.
  nextUncoverTurn();
}

// --- Uncover turns

void Trainer::searchLetter() {
  // From the 31st draw on the guard matches nothing, so the search always ends.
  for (;;) {
    state_.pickCount = static_cast<std::int16_t>(state_.pickCount + 1);
    if (state_.pickCount > kSearchDrawsBeforeGuard) state_.lastTargetLetter = kForcedSearchGuard;
    platform_.reseedFromClock();
    state_.letterPick =
        static_cast<std::int16_t>(std::floor(platform_.random() * kUncoverLetterCount));
    if (state_.letterFound[state_.letterPick] < letterLimits_[state_.letterPick]) {
      view_.setBoardLetterPointer(QChar::fromLatin1(uncoverLetter(state_.letterPick)));
      state_.targetLetter = state_.letterPick;
    }
    if (state_.lastTargetLetter != state_.targetLetter) break;
  }
  state_.pickCount = 0;
}

void Trainer::nextUncoverTurn() {
  state_.uncoverTurn = static_cast<std::int16_t>(state_.uncoverTurn + 1);
  player_.silence();
  searchLetter();
  if (state_.uncoverTurn == turnsPerRun_ + 1) {
    endOfRun();
    return;
  }

  const int letter = letterOf(state_.targetLetter);
  state_.letterFound[letter] += 1;
  view_.hideTryAgain();
  // A staff note of the letter, at another place than the last note.
  placeUnlikeLast([this, letter] {
    state_.staffPick = static_cast<std::int16_t>(std::floor(platform_.random() * 6));
    state_.uncoverNumber = static_cast<std::int16_t>(kLetterStaffNotes[letter][state_.staffPick]);
    return uncoverNoteMap(state_.uncoverNumber);
  });
  view_.setLetter(state_.staffLetter);
  state_.lastTargetLetter = state_.targetLetter;

  if (state_.startupDone) soundStaffNote({});
}

void Trainer::endOfRun() {
  view_.setBoardArrowPointer();
  view_.hideLedgerLines();
  newStaffNote([this] { askForAnotherRun(); });
}

void Trainer::askForAnotherRun() {
  view_.stopStopwatch();

  MessageBoxRequest question;
  question.text = QCoreApplication::translate("Trainer", "Would You Like To Do It Again ?");
  question.title = QCoreApplication::translate("Trainer", "UnCover");
  question.buttons = MessageBoxRequest::Buttons::YesNo;
  if (platform_.messageBox(question) != kAnswerYes) {
    view_.closeFretboard();
    view_.hideLedgerLines();
    newStaffNote();
    return;
  }

  state_.letterFound.fill(0);
  state_.uncoverTurn = 0;
  state_.pickCount = 0;
  view_.rememberFretboardPlace();
  view_.closeFretboard();
  pauseThen(platform_, state_.pauseStart, kFretboardReshowPauseSeconds,
            [this] { startAnotherRun(); });
}

void Trainer::startAnotherRun() {
  {
    // What this dispatch starts runs to its end before the run goes on.
    ModalLoopScope ownLoop;
    platform_.dispatchEvents(0);
  }
  // Back where it stood, even if the main window was resized meanwhile.
  view_.restoreFretboardPlace();
  view_.showLetterLabel();
  nextUncoverTurn();
}

}  // namespace fretlark
