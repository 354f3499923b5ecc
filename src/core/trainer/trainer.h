#pragma once

#include <QString>
#include <functional>

#include "core/instrument/instrument.h"
#include "core/memory/memory_model.h"
#include "core/platform/pause.h"
#include "core/trainer/answer.h"
#include "core/trainer/score_count.h"
#include "core/trainer/trainer_state.h"

namespace fretlark {

class NotePlayer;
class Platform;
class TrainerView;
namespace testing {
class TrainerSetup;
}

// How long the fretboard stays closed before a study shows it again.
inline constexpr float kFretboardReshowPauseSeconds = 1.5f;

// The studies (the staff note, Guess Notes, Uncover Notes, Name the Position,
// Find by Ear) and the score count, without a window: answers come in through `answer`, what
// follows goes out to the view and the note player.
class Trainer {
 public:
  // Hears every judged answer, right after it was counted.
  using AnswerObserver = std::function<void(const JudgedAnswer&)>;
  // Practise by Memory: lends the memory of the player's answers to `read`
  // and returns true; false, without calling it, while the choice is off or
  // the memory is not at hand (then the classic draw stands).
  using MemoryAccess =
      std::function<bool(const std::function<void(const MemoryModel& memory)>& read)>;

  Trainer(Platform& platform, NotePlayer& player, TrainerView& view);
  Trainer(const Trainer&) = delete;
  Trainer& operator=(const Trainer&) = delete;

  // Every answer arrives here: it is judged against the staff note and
  // counted, then a right one brings the next note (or uncover turn) and a
  // wrong one "Please Try Again". A fretboard press answers the study the
  // board is in: Guess Notes first, then Uncover Notes if that study is on
  // once the guess has run (a right guess runs after its new note's pause).
  // A played note in the staff study is right only at the staff note's own
  // pitch; in Guess and Uncover Notes it stands for the positions that sound
  // it (see answerPlayed).
  void answer(const Answer& answer);

  // "Guess Notes": the fretboard reshown, then its cells answer the staff note.
  void startGuessStudy();
  // "Uncover Notes": the fretboard reshown, then letter by letter, one turn
  // for every natural position (48 on the standard guitar).
  void startUncoverStudy();
  // "Name the Position": the fretboard reshown, then one position of the
  // instrument at a time (sharps and flats too) is marked, and its name asked:
  // the staff window offers all twelve names, and a played note counts by its
  // pitch class. The staff shows no note meanwhile.
  void startNamePositionStudy();
  // "Find by Ear": the fretboard reshown, then a pitch the board plays is
  // sounded, with no note on the staff; any position of exactly that pitch is
  // right, pressed or played. A wrong answer sounds it again.
  void startFindByEarStudy();
  // Closes the fretboard (opening it first when it is closed), waits the
  // re-show pause with events flowing, and shows it again fresh; `then` follows.
  void reshowFretboard(AfterPause then = {});

  // A new staff note at another place than the last, shown, and sounded once
  // start-up is done; `then` follows the note's pause and note-off.
  void newStaffNote(AfterPause then = {});
  // One turn of the uncover study, or the end of its run after the last.
  void nextUncoverTurn();
  // The next position to name: any other than the last one marked.
  void nextNamedPosition();
  // The next pitch to find, sounded: any other than the last.
  void nextEarNote();
  // The first question of a scored run: the next of Name the Position or Find
  // by Ear while one runs; else the uncover study's next turn while the
  // fretboard is up outside Guess Notes, otherwise a new staff note.
  void nextQuestion();

  // The program's start: until it is done, a new staff note is shown silently.
  void beginStartUp() { state_.startupDone = false; }
  void finishStartUp() { state_.startupDone = true; }

  // Guess Notes with an exact position (off at first): each staff note is
  // asked on one string it can be played on, only that position right (a
  // played note without its string, by its exact pitch). Taken at once: the
  // note on the staff gets its string.
  void setExactPosition(bool on);
  bool exactPosition() const { return exactPosition_; }

  void setAnswerObserver(AnswerObserver observer) { observer_ = std::move(observer); }
  // The staff and guess studies' next note: the item of the study the
  // player is most likely to have forgotten now, when the memory lends
  // itself; otherwise (and with nothing set) the classic draw, every entry alike.
  void setMemory(MemoryAccess memory) { memory_ = std::move(memory); }
  // The instrument the board studies ask about: its positions, their notes,
  // and the letters an uncover run asks (every natural position once).
  void setInstrument(const Instrument& instrument);
  const Instrument& instrument() const { return instrument_; }
  // How often an uncover run asks each letter A..G, and its turns in all.
  const std::array<int, 7>& letterLimits() const { return letterLimits_; }
  int turnsPerRun() const { return turnsPerRun_; }

  // Where the studies stand; only the trainer changes it.
  const TrainerState& state() const { return state_; }
  ScoreCount& score() { return score_; }
  // The shared start of the pause in progress; every pause of the program uses it.
  float& pauseStart() { return state_.pauseStart; }

 private:
  // Tests set up a study's state through it, one named piece at a time.
  friend class testing::TrainerSetup;

  // Judges the answer's name against the staff note's letter.
  bool judge(const Answer& answer, StudyKind study);
  // Counts the answer and tells the observer of it; a wrong one shows
  // "Please Try Again". Returns `right`.
  bool judged(const Answer& answer, StudyKind study, bool right);
  void count(bool right);
  void answerFretboardPress(const Answer& answer);
  void answerUncover(const Answer& answer);
  // A played note: with the string known, a press at its position; without,
  // Guess Notes judges the exact pitch and Uncover Notes takes the lowest
  // position of the pitch still covered.
  void answerPlayed(const Answer& answer);
  // `played` named by its pitch's letter.
  void answerPlayedUncover(const Answer& played);

  // The question of `study` as the progress file keeps it.
  JudgedAnswer question(const Answer& answer, StudyKind study, bool right) const;
  void answerNamePosition(const Answer& answer);
  void answerFindByEar(const Answer& answer);
  // Guess Notes' judgement of a press: its position with an exact position
  // asked, otherwise its name.
  bool guessRight(const Answer& press) const;
  // Whether a study of the staff asks the staff note on a string.
  bool asksExactPosition() const { return exactPosition_ && state_.guessMode; }
  // The staff note's string with an exact position, or none; told to the view.
  void chooseAskedString();
  // A question about a position or pitch the instrument no longer has is
  // asked anew on the board it has now.
  void keepQuestionsOnBoard();
  // The board studies end: every study flag off, the board unmarked, the
  // seven letters back.
  void leaveBoardStudies();
  // The staff note shows again after a study that hid it.
  void restoreStaffNote();

  // Draws entries with `drawEntry` until one stands elsewhere than the last
  // note, and shows it.
  void placeUnlikeLast(const std::function<int()>& drawEntry);
  // Note on, the pause, the note held by then off; `then` follows.
  void soundStaffNote(AfterPause then);
  void soundEarNote();
  // The uncover turn's letter: below its limit and not the last turn's.
  void searchLetter();

  void guessStart();
  void uncoverStart();
  void namePositionStart();
  void findByEarStart();
  void endOfRun();
  void askForAnotherRun();
  void startAnotherRun();

  Platform& platform_;
  NotePlayer& player_;
  TrainerView& view_;
  TrainerState state_;
  ScoreCount score_;
  AnswerObserver observer_;
  MemoryAccess memory_;
  bool exactPosition_ = false;
  Instrument instrument_;
  std::array<int, 7> letterLimits_;
  int turnsPerRun_;
};

}  // namespace fretlark
