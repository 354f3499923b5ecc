// The trainer with no window at all: answers go in, and what the windows and
// the MIDI port would be told is recorded.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "core/memory/memory_model.h"
#include "core/trainer/memory_draw.h"
#include "core/trainer/note_player.h"
#include "core/trainer/staff_notes.h"
#include "core/trainer/trainer.h"
#include "core/trainer/trainer_view.h"
#include "core/trainer/uncover_tables.h"
#include "support/trainer_setup.h"
#include "testing/scripted_platform.h"

// Readable failure messages.
static void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}

namespace fretlark {

static void PrintTo(const FretCell& cell, std::ostream* os) {
  *os << "fret " << cell.fret << " row " << cell.row;
}

namespace {

class RecordingView : public TrainerView {
 public:
  void hideLedgerLines() override { ledgers.clear(); }
  void showStaffNote(int entry) override {
    const std::vector<int>& shown = staffNoteTable().at(entry).ledgers;
    ledgers.insert(shown.begin(), shown.end());
    noteEntry = entry;
    noteHidden = false;
    ++notesShown;
  }
  void hideStaffNote() override {
    ledgers.clear();
    noteHidden = true;
  }
  void offerTwelveNames(bool on) override { twelveNames = on; }
  void showAskedString(const QString& name) override { askedString = name; }
  void markPosition(std::optional<FretCell> cell) override {
    if (cell) boardOpen = true;
    marked = cell;
  }
  void hideTryAgain() override { tryAgain = false; }
  void showTryAgain() override { tryAgain = true; }
  void showLetterLabel() override { letterLabel = true; }
  void setLetter(const QString& text) override {
    letter = text;
    letterEntry = noteEntry;
  }
  void openFretboard() override { boardOpen = true; }
  void closeFretboard() override {
    boardOpen = boardVisible = false;
    uncovered.clear();
    boardTop = boardLeft = -1;  // it opens again at its own place
    ++boardCloses;
  }
  void showFretboard() override { boardOpen = boardVisible = true; }
  bool fretboardVisible() override {
    boardOpen = true;
    return boardVisible;
  }
  void rememberFretboardPlace() override {
    boardOpen = true;
    savedTop = boardTop;
    savedLeft = boardLeft;
  }
  void restoreFretboardPlace() override {
    boardOpen = boardVisible = true;
    boardTop = savedTop;
    boardLeft = savedLeft;
  }
  void setBoardPlectrumPointer() override { pointer = "plectrum"; }
  void setBoardLetterPointer(QChar letter) override { pointer = letter; }
  void setBoardArrowPointer() override { pointer = "arrow"; }
  void uncoverCell(FretCell cell) override {
    boardOpen = true;
    uncovered.push_back(cell);
  }
  bool cellCovered(FretCell cell) override {
    return isNaturalCell(cell.fret, cell.row) &&
           std::find(uncovered.begin(), uncovered.end(), cell) == uncovered.end();
  }
  void setCaption(const QString& text) override { caption = text; }
  void stopStopwatch() override { stopwatchStopped = true; }
  void showScore(int wrong, int total, int right) override { score = {wrong, total, right}; }

  std::set<int> ledgers;
  int noteEntry = 0;
  int notesShown = 0;
  bool noteHidden = false;
  bool twelveNames = false;
  QString askedString;
  std::optional<FretCell> marked;
  bool tryAgain = false;
  bool letterLabel = false;
  QString letter;
  int letterEntry = 0;  // the note shown when the letter was written
  bool boardOpen = false;
  bool boardVisible = false;
  int boardCloses = 0;
  double boardTop = 0, boardLeft = 0;
  double savedTop = 0, savedLeft = 0;
  QString pointer = "arrow";  // "plectrum", a letter A..G or "arrow"
  std::vector<FretCell> uncovered;
  QString caption;
  bool stopwatchStopped = false;
  std::vector<int> score;  // wrong, total, right
};

class RecordingPlayer : public NotePlayer {
 public:
  void noteOn(int channel, int note, int velocity) override {
    log.push_back("on " + std::to_string(channel) + " " + std::to_string(note) + " " +
                  std::to_string(velocity));
  }
  void noteOff(int channel, int note) override {
    log.push_back("off " + std::to_string(channel) + " " + std::to_string(note));
  }
  void silence() override { log.push_back("silence"); }
  std::vector<std::string> log;
};

std::string on(int note) {
  return "on 0 " + std::to_string(note) + " 27";
}
std::string off(int note) {
  return "off 0 " + std::to_string(note);
}

const QString kLetters = QStringLiteral("CDEFGAB");

QString wrongLetter(const QString& right) {
  return kLetters.mid((kLetters.indexOf(right) + 1) % 7, 1);
}

// A natural cell of the letter on the board, for uncover answers.
FretCell cellOf(const QString& letter) {
  for (int fret = 0; fret < kFretCount; ++fret)
    for (int row = 0; row < kStringCount; ++row)
      if (cellNote(fret, row) == letter) return {fret, row};
  return {};
}

class TrainerTest : public ::testing::Test {
 protected:
  TrainerTest() {
    static int argc = 1;
    static char name[] = "trainer_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
  }

  // The program's start: a first note shown silently, then start-up is done.
  void startUp() {
    trainer.newStaffNote();
    trainer.finishStartUp();
    player.log.clear();
  }

  Answer answerOf(AnswerSource source, const QString& name) {
    const float now = platform.secondsSinceMidnight();
    switch (source) {
      case AnswerSource::AnswerButton:
        return Answer::button(name, now);
      case AnswerSource::NoteLabel:
        return Answer::label({5, 0}, name, now);
      case AnswerSource::FretboardPress:
        return Answer::press(cellOf(name), name, now);
      case AnswerSource::PlayedNote:
        break;
    }
    return Answer::played({state().staffMidiNote, std::nullopt}, now);
  }

  // A run's turns answered right on the board, each letter asked counted.
  void answerUncoverRunRight() {
    for (int turn = 1; turn <= kTurnsPerRun; ++turn) {
      ASSERT_EQ(state().uncoverTurn, turn);
      const QString letter = state().staffLetter;
      letters[letter.at(0).toLatin1()] += 1;
      trainer.answer(Answer::press(cellOf(letter), letter, platform.secondsSinceMidnight()));
    }
  }

  const TrainerState& state() const { return trainer.state(); }
  testing::TrainerSetup setup() { return testing::TrainerSetup(trainer); }

  ScriptedPlatform platform{7};
  RecordingView view;
  RecordingPlayer player;
  Trainer trainer{platform, player, view};
  std::map<char, int> letters;
};

TEST_F(TrainerTest, TheFirstNoteIsShownSilentlyAndEveryDrawLandsElsewhereThanTheLast) {
  trainer.newStaffNote();
  EXPECT_TRUE(player.log == std::vector<std::string>{"silence"}) << "no note before start-up";
  EXPECT_EQ(platform.dispatchCount(), 0);
  EXPECT_EQ(view.noteEntry, state().shownEntry);

  // A draw of the last place is drawn again: 0 picks entry 1, which is where
  // the last note stood, so the next draw (entry 21) counts.
  setup().setLastPlace(1);
  std::vector<float> draws{0.0f, 20.5f / 21};
  platform.setRandomSource([&] {
    const float r = draws.front();
    draws.erase(draws.begin());
    return r;
  });
  view.ledgers = {0, 1};  // lines left over from the last note go
  trainer.newStaffNote();
  EXPECT_EQ(state().shownEntry, 21);
  EXPECT_EQ(state().staffLetter, "E");
  EXPECT_EQ(state().staffMidiNote, 40);
  EXPECT_EQ(state().lastShownEntry, 21);
  EXPECT_EQ(view.noteEntry, 21);
  EXPECT_EQ(view.ledgers, (std::set<int>{2, 3, 4}));
}

// Every way of answering the staff note: right brings a new note, sounded
// for its pause; wrong only shows "Please Try Again".
TEST_F(TrainerTest, AnswersAreJudgedAgainstTheStaffNoteWhateverTheirSource) {
  const struct {
    const char* what;
    AnswerSource source;
    bool guess, uncover;
  } cases[] = {
      {"answer button", AnswerSource::AnswerButton, false, false},
      {"note label", AnswerSource::NoteLabel, false, false},
      {"note label during a study", AnswerSource::NoteLabel, false, true},
      {"fretboard press, Guess Notes", AnswerSource::FretboardPress, true, false},
      {"fretboard press, Uncover Notes", AnswerSource::FretboardPress, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    startUp();
    setup().setGuessMode(c.guess);
    setup().setUncoverMode(c.uncover);
    const QString note = state().staffLetter;
    const int entry = state().shownEntry;
    const int shown = view.notesShown;

    for (int i = 0; i < 2; ++i) trainer.answer(answerOf(c.source, wrongLetter(note)));
    EXPECT_TRUE(view.tryAgain);
    EXPECT_EQ(state().staffLetter, note);
    EXPECT_EQ(view.notesShown, shown);
    EXPECT_TRUE(player.log.empty());
    EXPECT_TRUE(view.uncovered.empty());

    const double start = platform.now();
    trainer.answer(answerOf(c.source, note));
    EXPECT_FALSE(view.tryAgain);
    EXPECT_NE(state().shownEntry, entry) << "a new note, elsewhere";
    EXPECT_EQ(view.noteEntry, state().shownEntry);
    const int midi = state().staffMidiNote;
    EXPECT_TRUE(player.log == (std::vector<std::string>{"silence", on(midi), off(midi)}));
    EXPECT_NEAR(platform.now() - start, kNotePauseSeconds, 0.06);
    EXPECT_EQ(view.uncovered.size(),
              c.uncover && c.source == AnswerSource::FretboardPress ? 1u : 0u);
    if (c.uncover && c.source == AnswerSource::FretboardPress) {
      EXPECT_EQ(view.uncovered[0], cellOf(note));
      EXPECT_EQ(state().uncoverTurn, 1);
      EXPECT_EQ(view.letter, state().staffLetter) << "the next turn's letter is shown";
      EXPECT_EQ(view.letterEntry, state().shownEntry) << "beside the note shown";
    }
    view.uncovered.clear();
    setup().setUncoverTurn(0);
  }
}

TEST_F(TrainerTest, APressWithNoStudyAnswersNothing) {
  startUp();
  const QString note = state().staffLetter;
  trainer.answer(answerOf(AnswerSource::FretboardPress, wrongLetter(note)));
  trainer.answer(answerOf(AnswerSource::FretboardPress, note));
  EXPECT_FALSE(view.tryAgain);
  EXPECT_EQ(state().staffLetter, note);
  EXPECT_TRUE(player.log.empty());
  EXPECT_TRUE(state().clickedNote.isEmpty());
}

// A played note against the staff note G3 (MIDI 55: the open G string, the
// D string's 5th fret, the A string's 10th) in each study, with the string
// known (a MIDI guitar in per-string mode) or not.
TEST(TrainerPlayedNotes, AreJudgedByPitchOrByTheirExactPosition) {
  enum Study { Staff, Guess, Uncover };
  const struct {
    const char* what;
    Study study;
    int midi;
    std::optional<int> string;
    bool right;
    std::vector<FretCell> uncovered;
  } cases[] = {
      {"staff: the note", Staff, 55, {}, true, {}},
      {"staff: an octave up", Staff, 67, {}, false, {}},
      {"staff: an octave down", Staff, 43, {}, false, {}},
      {"staff: another note", Staff, 57, {}, false, {}},
      {"staff: the note on its string", Staff, 55, 3, true, {}},
      {"staff: the letter on a string, wrong octave", Staff, 67, 0, false, {}},
      {"guess: the note", Guess, 55, {}, true, {}},
      {"guess: an octave up", Guess, 67, {}, false, {}},
      {"guess: another note", Guess, 57, {}, false, {}},
      {"guess: a G position on its string, as a press there", Guess, 67, 0, true, {}},
      {"guess: an A position on its string", Guess, 57, 3, false, {}},
      {"uncover: the lowest G3 position", Uncover, 55, {}, true, {{0, 2}}},
      {"uncover: the lowest G4 position", Uncover, 67, {}, true, {{3, 0}}},
      {"uncover: another letter", Uncover, 57, {}, false, {}},
      {"uncover: the exact position on its string", Uncover, 55, 4, true, {{10, 4}}},
      {"uncover: past the 12th fret of its string, by pitch", Uncover, 55, 5, true, {{0, 2}}},
      {"uncover: above the board", Uncover, 79, {}, false, {}},
      {"uncover: below the board", Uncover, 31, {}, false, {}},
  };
  static int argc = 1;
  static char name[] = "trainer_test";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedPlatform platform{3};
    RecordingView view;
    RecordingPlayer player;
    Trainer trainer{platform, player, view};
    trainer.newStaffNote();
    trainer.finishStartUp();
    testing::TrainerSetup setup(trainer);
    setup.setGuessMode(c.study == Guess);
    setup.setUncoverMode(c.study == Uncover);
    setup.setStaffNote(12);  // G3
    trainer.score().start(ScoreCount::Run::Timed);
    const int shown = view.notesShown;

    trainer.answer(Answer::played({c.midi, c.string}, platform.secondsSinceMidnight()));
    EXPECT_EQ(view.score, (std::vector<int>{c.right ? 0 : 1, 1, c.right ? 1 : 0}));
    EXPECT_EQ(view.tryAgain, !c.right);
    EXPECT_EQ(view.notesShown > shown, c.right) << "a right answer brings the next note";
    EXPECT_EQ(view.uncovered, c.uncovered);
  }
}

TEST_F(TrainerTest, APlayedNoteUncoversItsLowestCoveredPositionThenTheNext) {
  startUp();
  setup().setUncoverMode(true);
  setup().setUncoverTurn(1);
  for (int i = 0; i < 4; ++i) {
    // Every turn asks for G again.
    setup().setStaffNote(12);
    trainer.answer(Answer::played({55, std::nullopt}, platform.secondsSinceMidnight()));
  }
  // Once all three are found, the note answers as a press on the lowest.
  EXPECT_EQ(view.uncovered, (std::vector<FretCell>{{0, 2}, {5, 3}, {10, 4}, {0, 2}}));
  EXPECT_EQ(state().uncoverTurn, 5);
  EXPECT_FALSE(view.tryAgain);
}

// A right answer during a note's pause deals the next note inside it: the
// outer pause ends with the inner one, and both note-offs reach the note held
// by then.
TEST_F(TrainerTest, ARightAnswerDuringTheNoteDealsTheNextNoteInsideItsPause) {
  startUp();
  int outer = 0;
  platform.schedule(0.5, [&] {
    outer = state().staffMidiNote;
    trainer.answer(answerOf(AnswerSource::AnswerButton, state().staffLetter));
  });
  const double start = platform.now();
  trainer.answer(answerOf(AnswerSource::AnswerButton, state().staffLetter));
  const int inner = state().staffMidiNote;
  EXPECT_TRUE(player.log == (std::vector<std::string>{"silence", on(outer), "silence", on(inner),
                                                      off(inner), off(inner)}));
  EXPECT_NEAR(platform.now() - start, 0.5 + kNotePauseSeconds, 0.06);
}

// A right guess press whose note is still sounding when Uncover Notes starts
// answers that study too, once the note is over.
TEST_F(TrainerTest, AGuessPressAlsoAnswersTheUncoverStudyChosenDuringItsNote) {
  startUp();
  setup().setGuessMode(true);
  const QString guessed = state().staffLetter;
  const int guessedEntry = state().shownEntry;
  platform.schedule(0.5, [&] {
    // The uncover study is on and asks for the letter just guessed.
    setup().setGuessMode(false);
    setup().setUncoverMode(true);
    setup().setStaffNote(guessedEntry);
  });
  trainer.answer(answerOf(AnswerSource::FretboardPress, guessed));
  ASSERT_EQ(view.uncovered.size(), 1u);
  EXPECT_EQ(view.uncovered[0], cellOf(guessed));
  EXPECT_EQ(state().uncoverTurn, 1);
}

TEST_F(TrainerTest, ScoredRunsCountAnswersUntilTheirLimit) {
  startUp();
  auto answerRight = [&](bool right) {
    const QString note = state().staffLetter;
    trainer.answer(answerOf(AnswerSource::AnswerButton, right ? note : wrongLetter(note)));
  };

  answerRight(true);
  EXPECT_TRUE(view.score.empty()) << "outside a run nothing is counted";

  trainer.score().setTriesLimit(5);
  trainer.score().start(ScoreCount::Run::Tries);
  const bool pattern[] = {true, false, true, true};
  for (bool right : pattern) answerRight(right);
  EXPECT_EQ(view.score, (std::vector<int>{1, 4, 3}));
  EXPECT_TRUE(platform.boxes().empty());
  answerRight(false);
  EXPECT_EQ(view.score, (std::vector<int>{2, 5, 3}));
  ASSERT_EQ(platform.boxes().size(), 1u);
  EXPECT_EQ(platform.boxes()[0].text, "5 Tries are up !");
  EXPECT_EQ(platform.boxes()[0].title, "Tries Up");
  answerRight(true);
  EXPECT_EQ(view.score, (std::vector<int>{2, 5, 3})) << "the run is over";

  // A limit lowered during a run ends it at the next answer.
  trainer.score().start(ScoreCount::Run::Tries);
  for (int i = 0; i < 4; ++i) answerRight(true);
  trainer.score().setTriesLimit(3);
  answerRight(true);
  EXPECT_EQ(view.score, (std::vector<int>{0, 5, 5}));
  ASSERT_EQ(platform.boxes().size(), 2u);
  EXPECT_EQ(platform.boxes()[1].text, "3 Tries are up !");

  // Time up ends a timed run, but not a tries run started since.
  trainer.score().start(ScoreCount::Run::Timed);
  answerRight(true);
  EXPECT_EQ(view.score, (std::vector<int>{0, 1, 1}));
  trainer.score().timeIsUp();
  answerRight(false);
  EXPECT_EQ(view.score, (std::vector<int>{0, 1, 1}));
  trainer.score().start(ScoreCount::Run::Tries);
  trainer.score().timeIsUp();
  answerRight(false);
  EXPECT_EQ(view.score, (std::vector<int>{1, 1, 0}));
}

TEST_F(TrainerTest, StudyStartsReshowTheFretboardAfterItsPause) {
  startUp();
  const double start = platform.now();
  trainer.startGuessStudy();
  EXPECT_NEAR(platform.now() - start, kFretboardReshowPauseSeconds, 0.06);
  EXPECT_EQ(view.boardCloses, 1);
  EXPECT_TRUE(view.boardVisible);
  EXPECT_EQ(view.caption, "Guess The Notes");
  EXPECT_EQ(view.pointer, "plectrum");
  EXPECT_TRUE(state().guessMode);
  EXPECT_FALSE(state().uncoverMode);
  EXPECT_TRUE(player.log.empty()) << "the note on the staff is the first to find";

  trainer.startUncoverStudy();
  EXPECT_EQ(view.caption, "UnCover The Notes");
  EXPECT_TRUE(view.letterLabel);
  EXPECT_FALSE(state().guessMode);
  EXPECT_TRUE(state().uncoverMode);
  EXPECT_EQ(state().uncoverTurn, 1);
  EXPECT_EQ(view.pointer, state().staffLetter) << "the board's pointer is the turn's letter";
}

// Over 48 turns each letter comes as often as it lies on the board; the 49th
// ends the run with a new staff note and asks for another.
TEST_F(TrainerTest, AnUncoverRunAsksEachLetterUpToItsLimitThenOffersAnother) {
  for (int answer : {kAnswerNo, kAnswerYes}) {
    SCOPED_TRACE(answer == kAnswerYes ? "again" : "no more");
    startUp();
    letters.clear();
    view.uncovered.clear();
    platform.clearBoxes();
    trainer.startUncoverStudy();
    view.boardTop = 3105;
    view.boardLeft = 120;
    const int closesBefore = view.boardCloses;
    platform.queueAnswer(answer);

    answerUncoverRunRight();
    const char* const order = "ABCDEFG";
    for (int i = 0; i < 7; ++i) EXPECT_EQ(letters[order[i]], kLetterLimit[i]) << order[i];
    ASSERT_EQ(platform.boxes().size(), 1u);
    EXPECT_EQ(platform.boxes()[0].text, "Would You Like To Do It Again ?");
    EXPECT_TRUE(view.stopwatchStopped);
    EXPECT_EQ(view.boardCloses, closesBefore + 1);
    if (answer == kAnswerNo) {
      EXPECT_FALSE(view.boardOpen);
      EXPECT_EQ(view.pointer, "arrow") << "the arrow, for the board's next opening";
      EXPECT_EQ(state().uncoverTurn, kTurnsPerRun + 1);
    } else {
      // The board is back where it stood, and the next run has dealt its first turn.
      EXPECT_TRUE(view.boardVisible);
      EXPECT_EQ(view.boardTop, 3105);
      EXPECT_EQ(view.boardLeft, 120);
      EXPECT_EQ(state().uncoverTurn, 1);
      EXPECT_EQ(std::accumulate(state().letterFound.begin(), state().letterFound.end(), 0.0f), 1);
      EXPECT_NE(view.pointer, "arrow");
    }
  }
}

// A letter at its limit is never drawn again in the run; once thirty draws in
// a row have found nothing new, the last turn's letter is allowed again.
TEST_F(TrainerTest, TheLetterSearchSkipsLettersAtTheirLimitAndGivesUpAvoidingTheLast) {
  startUp();
  setup().setUncoverMode(true);
  setup().setLastPlace(0);
  setup().setLettersFound({kLetterLimit[0], 0, 0, 0, 0, 0, 0});  // A is done
  setup().setTurnLetter(1);                                      // B
  setup().setLastTurnLetter(1);
  // The draws: A (at its limit), B (the last turn's) many times, then the staff column.
  long draws = 0;
  platform.setRandomSource([&] {
    ++draws;
    if (draws == 1) return 0.0f;       // A
    if (draws <= 31) return 1.5f / 7;  // B
    return 0.0f;                       // the staff column
  });
  trainer.nextUncoverTurn();
  EXPECT_EQ(draws, 31 + 1) << "30 draws avoid B, the 31st takes it, then one staff draw";
  EXPECT_EQ(state().staffLetter, "B");
  EXPECT_EQ(state().letterFound[0], kLetterLimit[0]);
  EXPECT_EQ(state().letterFound[1], 1);
  EXPECT_EQ(state().uncoverNumber, kLetterStaffNotes[1][0]);
  EXPECT_EQ(state().pickCount, 0);
}

// Practise by Memory: a memory of answers given a day before the scripted
// clock's now, one item of each study answered wrongly and one slowly.
class MemoryDrawTest : public TrainerTest {
 protected:
  MemoryDrawTest() {
    const std::int64_t yesterday = platform.msSinceEpoch() - 86'400'000;
    auto add = [&](ItemKey item, bool right, int ms, StudyKind study) {
      memory.add({item, yesterday, right, ms, static_cast<int>(study)});
    };
    for (int entry : {5, 6, 8, 9}) add(staffNoteItem(entry), true, 2500, StudyKind::Staff);
    add(staffNoteItem(7), false, 2500, StudyKind::Staff);  // Again: the weakest
    add(staffNoteItem(10), true, 7000, StudyKind::Staff);  // Hard: the next weakest
    // Guess Notes: the open low E (entry 21) wrong, the open A (entry 18) slow.
    add(positionItem(0, 5, 0), false, 2500, StudyKind::Guess);
    add(positionItem(0, 4, 0), true, 7000, StudyKind::Guess);
    for (int row : {3, 2, 1}) add(positionItem(0, row, 0), true, 2500, StudyKind::Guess);
    trainer.setMemory([this](const std::function<void(const MemoryModel&)>& read) {
      if (!lent) return false;
      read(memory);
      return true;
    });
    platform.setRandomSource([] { return 0.5f; });
  }
  std::vector<int> notesDrawn(int count) {
    std::vector<int> shown;
    for (int i = 0; i < count; ++i) {
      trainer.newStaffNote();
      shown.push_back(state().shownEntry);
    }
    return shown;
  }
  MemoryModel memory;
  bool lent = true;
};

TEST_F(MemoryDrawTest, TheWeakestItemComesFirstAndNeverTwiceInARow) {
  struct Case {
    const char* study;
    bool guess;
    std::vector<int> shown;
  };
  for (const Case& c : {Case{"staff", false, {7, 10, 7, 10, 7, 10}},
                        Case{"guess", true, {21, 18, 21, 18, 21, 18}}}) {
    SCOPED_TRACE(c.study);
    setup().setGuessMode(c.guess);
    setup().setLastPlace(0);
    setup().setStaffNote(1);
    EXPECT_EQ(notesDrawn(6), c.shown);
  }
}

// On another instrument the guitar's positions are another instrument's
// items: Drop D's own weak open A comes first, not the guitar's low E.
TEST_F(MemoryDrawTest, AnotherInstrumentAsksItsOwnPositions) {
  const Instrument dropD = Instrument::fromPreset(Preset::DropD);
  const std::int64_t yesterday = platform.msSinceEpoch() - 86'400'000;
  memory.add({positionItem(dropD.progressNumber(), 4, 0), yesterday, false, 2500,
              static_cast<int>(StudyKind::Guess)});
  for (int row : {3, 2, 1})
    memory.add({positionItem(dropD.progressNumber(), row, 0), yesterday, true, 2500,
                static_cast<int>(StudyKind::Guess)});
  trainer.setInstrument(dropD);
  setup().setGuessMode(true);
  setup().setLastPlace(0);
  setup().setStaffNote(1);
  const std::vector<int> shown = notesDrawn(4);
  EXPECT_EQ(shown[0], 18) << "Drop D's open A, answered wrongly";
  EXPECT_EQ(std::count(shown.begin(), shown.end(), 18), 2) << "every other draw";
}

// The items a study asks follow the instrument: its own number, its playable
// positions (the capo's fret up) and only those the staff writes, a ukulele's
// placed as it sounds.
TEST(MemoryScope, FollowsTheInstrumentsPositionsAndStaffRange) {
  Instrument capo3;
  capo3.capo = 3;
  Instrument seven24 = Instrument::fromPreset(Preset::SevenString);
  seven24.frets = 24;
  const Instrument dropD = Instrument::fromPreset(Preset::DropD);
  const Instrument ukulele = Instrument::fromPreset(Preset::Ukulele);
  struct Case {
    const char* name;
    Instrument instrument;
    ItemKey first;     // the first item asked
    std::size_t size;  // its natural positions on the staff's range
    int lowestFretAsked;
  };
  const Case cases[] = {
      {"standard", Instrument::standard(), positionItem(0, 5, 0), 47, 0},
      {"Drop D: the low D is below the staff", dropD, positionItem(1, 4, 0), 46, 0},
      {"capo on 3", capo3, positionItem(0, 5, 3), 35, 3},
      {"7-string to fret 24: the low B is below the staff", seven24, positionItem(9, 5, 0), 86, 0},
      {"ukulele, G string first", ukulele, positionItem(14, 3, 0), 32, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<ItemKey> scope = memoryScope(StudyKind::Guess, c.instrument);
    ASSERT_FALSE(scope.empty());
    EXPECT_EQ(scope.front(), c.first);
    EXPECT_EQ(scope.size(), c.size);
    for (const ItemKey item : scope) {
      EXPECT_EQ((item.value >> 32) & 0xffff, std::uint64_t(c.instrument.progressNumber()));
      EXPECT_GE(int(item.value & 0xffff), c.lowestFretAsked);
      const int entry = entryOfItem(item, c.instrument);
      ASSERT_GE(entry, 1);
      ASSERT_LE(entry, kStaffEntryCount);
    }
  }
  EXPECT_EQ(memoryScope(StudyKind::Staff, dropD), memoryScope(StudyKind::Staff, ukulele))
      << "a written note reads the same on every instrument";

  struct Entry {
    const char* name;
    ItemKey item;
    Instrument instrument;
    int entry;
  };
  const Entry entries[] = {
      {"Drop D's open A", positionItem(1, 4, 0), dropD, 18},
      {"Drop D's item on the guitar", positionItem(1, 4, 0), Instrument::standard(), 0},
      {"past the 12th fret", positionItem(0, 5, 13), Instrument::standard(), 0},
      {"the 7-string's low E at fret 5 of its B", positionItem(9, 6, 5), seven24, 21},
      {"behind the capo", positionItem(0, 5, 1), capo3, 0},
      {"the ukulele's open A, written as it sounds", positionItem(14, 0, 0), ukulele, 11},
      {"a staff note", staffNoteItem(7), ukulele, 7},
  };
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.name);
    EXPECT_EQ(entryOfItem(e.item, e.instrument), e.entry);
  }
}

TEST_F(MemoryDrawTest, WithoutTheMemoryTheClassicDrawStandsDrawForDraw) {
  lent = false;
  ScriptedPlatform classicPlatform{7};
  RecordingView classicView;
  RecordingPlayer classicPlayer;
  Trainer classic{classicPlatform, classicPlayer, classicView};
  platform.setRandomSource({});
  std::vector<int> expected;
  for (int i = 0; i < 30; ++i) {
    classic.newStaffNote();
    expected.push_back(classic.state().shownEntry);
  }
  EXPECT_EQ(notesDrawn(30), expected);
}

// --- The studies of the board alone, and Guess Notes' exact position

// A trainer on a given instrument that keeps every judged answer.
class BoardStudyTest : public TrainerTest {
 protected:
  BoardStudyTest() {
    trainer.setAnswerObserver(
        [this](const JudgedAnswer& judged) { judgedAnswers.push_back(judged); });
  }
  void useBoard(int frets) {
    Instrument instrument;
    instrument.frets = frets;
    trainer.setInstrument(instrument);
  }
  Answer pressAt(FretCell cell) {
    return Answer::press(cell, trainer.instrument().note(cell), platform.secondsSinceMidnight());
  }
  std::vector<JudgedAnswer> judgedAnswers;
};

TEST_F(BoardStudyTest, NameThePositionMarksEveryPositionOfA24FretBoardInTurn) {
  useBoard(24);
  startUp();
  const int staffEntry = state().shownEntry;
  trainer.startNamePositionStudy();
  EXPECT_EQ(view.caption, "Name The Position");
  EXPECT_TRUE(view.twelveNames) << "the sharps and flats can be answered";
  EXPECT_TRUE(view.noteHidden) << "the staff would tell the name";
  EXPECT_TRUE(player.log.empty()) << "nothing sounds: the question is for the eye";

  // Answered right by name each time: sharps by their sharp names, flats by their flat names.
  std::set<std::pair<int, int>> marked;
  for (int i = 0; i < 3000; ++i) {
    ASSERT_TRUE(view.marked.has_value());
    ASSERT_EQ(view.marked, state().markedCell);
    const FretCell cell = *view.marked;
    marked.insert({cell.fret, cell.row});
    const int midi = trainer.instrument().midiNote(cell);
    const QString name = i % 2 ? QString(pitchName(midi)) : QString(flatName(midi));
    trainer.answer(Answer::button(name, platform.secondsSinceMidnight()));
    ASSERT_FALSE(view.tryAgain) << name.toStdString();
    ASSERT_NE(view.marked, std::optional<FretCell>(cell)) << "never the same position twice";
  }
  EXPECT_EQ(marked.size(), 25u * 6u) << "every position, the open strings to fret 24";

  const JudgedAnswer& last = judgedAnswers.back();
  EXPECT_EQ(last.study, StudyKind::NamePosition);
  EXPECT_TRUE(last.right);
  ASSERT_TRUE(last.askedCell.has_value());
  EXPECT_EQ(last.midiNote, trainer.instrument().midiNote(*last.askedCell));
  EXPECT_EQ(last.staffEntry, 0);

  // Back to Guess Notes: the seven letters, and the staff note as it was.
  trainer.startGuessStudy();
  EXPECT_FALSE(view.twelveNames);
  EXPECT_FALSE(view.noteHidden);
  EXPECT_EQ(view.noteEntry, staffEntry);
  EXPECT_FALSE(view.marked.has_value());
  EXPECT_FALSE(state().namePositionMode);
}

// The B string's first fret (C4, MIDI 60) and second (C#4) asked by each
// kind of answer; a press names nothing, so it answers nothing.
TEST_F(BoardStudyTest, NameThePositionJudgesTheNameOrThePlayedPitchClass) {
  const struct {
    const char* what;
    FretCell marked;
    Answer answer;
    std::optional<bool> right;  // nothing: no answer at all
  } cases[] = {
      {"button C", {1, 1}, Answer::button("C", 0), true},
      {"button D", {1, 1}, Answer::button("D", 0), false},
      {"button C# for C", {1, 1}, Answer::button("C#", 0), false},
      {"button C# for C#", {2, 1}, Answer::button("C#", 0), true},
      {"button C for C#", {2, 1}, Answer::button("C", 0), false},
      {"label Db for C#", {2, 1}, Answer::label({4, 3}, "Db", 0), true},
      {"played C5 for C4: any octave", {1, 1}, Answer::played({72, std::nullopt}, 0), true},
      {"played C#4 for C4", {1, 1}, Answer::played({61, 1}, 0), false},
      {"a press on the marked position", {1, 1}, Answer::press({1, 1}, "C", 0), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    startUp();
    setup().setMarkedPosition(c.marked);
    view.tryAgain = false;
    judgedAnswers.clear();
    trainer.answer(c.answer);
    if (!c.right) {
      EXPECT_TRUE(judgedAnswers.empty());
      EXPECT_FALSE(view.tryAgain);
      EXPECT_EQ(state().markedCell, c.marked);
      continue;
    }
    ASSERT_EQ(judgedAnswers.size(), 1u);
    EXPECT_EQ(judgedAnswers[0].right, *c.right);
    EXPECT_EQ(judgedAnswers[0].askedCell, c.marked);
    EXPECT_EQ(view.tryAgain, !*c.right);
    EXPECT_EQ(state().markedCell != c.marked, *c.right) << "a right name marks the next";
  }
}

TEST_F(BoardStudyTest, FindByEarSoundsAPitchAndTakesOnlyPositionsOfExactlyIt) {
  startUp();
  trainer.startFindByEarStudy();
  EXPECT_EQ(view.caption, "Find By Ear");
  EXPECT_TRUE(view.noteHidden) << "no staff note";
  EXPECT_FALSE(view.twelveNames);
  const int first = state().earMidiNote;
  EXPECT_TRUE(player.log == (std::vector<std::string>{"silence", on(first), off(first)}));

  // Asked G3 (MIDI 55): the open G string, the D string's 5th fret, the A
  // string's 10th. The position kept with the answer, where one was given.
  const struct {
    const char* what;
    Answer answer;
    std::optional<bool> right;
    std::optional<FretCell> kept;
  } cases[] = {
      {"the open G string", Answer::press({0, 2}, "G", 0), true, FretCell{0, 2}},
      {"the A string's 10th fret", Answer::press({10, 4}, "G", 0), true, FretCell{10, 4}},
      {"G4 on the high E string", Answer::press({3, 0}, "G", 0), false, FretCell{3, 0}},
      {"G#3", Answer::press({1, 2}, "G#", 0), false, FretCell{1, 2}},
      {"a shown label of the D string's 5th fret", Answer::label({5, 3}, "G", 0), true,
       FretCell{5, 3}},
      {"played G3", Answer::played({55, std::nullopt}, 0), true, std::nullopt},
      {"played G3 on the D string", Answer::played({55, 3}, 0), true, FretCell{5, 3}},
      {"played G2", Answer::played({43, std::nullopt}, 0), false, std::nullopt},
      {"an answer button", Answer::button("G", 0), std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    setup().setEarNote(55);
    view.tryAgain = false;
    player.log.clear();
    judgedAnswers.clear();
    trainer.answer(c.answer);
    if (!c.right) {
      EXPECT_TRUE(judgedAnswers.empty());
      EXPECT_TRUE(player.log.empty());
      continue;
    }
    ASSERT_EQ(judgedAnswers.size(), 1u);
    EXPECT_EQ(judgedAnswers[0].study, StudyKind::FindByEar);
    EXPECT_EQ(judgedAnswers[0].midiNote, 55);
    EXPECT_EQ(judgedAnswers[0].right, *c.right);
    EXPECT_EQ(judgedAnswers[0].answer.cell, c.kept);
    EXPECT_EQ(view.tryAgain, !*c.right);
    const int next = state().earMidiNote;
    if (*c.right) {
      EXPECT_NE(next, 55) << "another pitch";
      EXPECT_TRUE(player.log == (std::vector<std::string>{"silence", on(next), off(next)}));
    } else {
      EXPECT_EQ(next, 55);
      EXPECT_TRUE(player.log == (std::vector<std::string>{on(55), off(55)})) << "heard again";
    }
  }
}

TEST_F(BoardStudyTest, FindByEarAsksEveryPitchOfTheBoardAndNoOther) {
  useBoard(24);
  startUp();
  trainer.startFindByEarStudy();
  std::set<int> asked;
  for (int i = 0; i < 2000; ++i) {
    const int pitch = state().earMidiNote;
    asked.insert(pitch);
    trainer.answer(pressAt(trainer.instrument().cellsOf(pitch).front()));
    ASSERT_NE(state().earMidiNote, pitch);
  }
  EXPECT_EQ(asked.size(), 64u - 40u + 24u + 1u) << "E2 to E6";
  EXPECT_EQ(*asked.begin(), 40);
  EXPECT_EQ(*asked.rbegin(), 88);
}

TEST_F(BoardStudyTest, ExactPositionTakesOnlyTheStaffNoteOnItsNamedString) {
  startUp();
  trainer.startGuessStudy();
  setup().setStaffNote(12);  // G3: open G, D string fret 5, A string fret 10
  EXPECT_TRUE(view.askedString.isEmpty()) << "off at first";
  trainer.setExactPosition(true);
  ASSERT_TRUE(state().askedCell.has_value());
  const FretCell asked = *state().askedCell;
  EXPECT_EQ(trainer.instrument().midiNote(asked), 55);
  EXPECT_EQ(view.askedString, trainer.instrument().stringName(asked.row));

  for (FretCell other : trainer.instrument().cellsOf(55)) {
    if (other == asked) continue;
    trainer.answer(pressAt(other));
    EXPECT_TRUE(view.tryAgain) << "G3 on another string";
    trainer.answer(Answer::played({55, other.row}, platform.secondsSinceMidnight()));
    EXPECT_EQ(state().shownEntry, 12) << "played on another string";
  }
  ASSERT_FALSE(judgedAnswers.empty());
  EXPECT_EQ(judgedAnswers.back().askedCell, asked);
  trainer.answer(pressAt(asked));
  EXPECT_FALSE(view.tryAgain);
  EXPECT_NE(state().shownEntry, 12) << "the next note";
  ASSERT_TRUE(state().askedCell.has_value()) << "asked on a string too";
  EXPECT_EQ(trainer.instrument().midiNote(*state().askedCell), state().staffMidiNote);

  // Without its string a played note can only be judged by its pitch.
  trainer.answer(Answer::played({state().staffMidiNote, std::nullopt}, 0));
  EXPECT_FALSE(view.tryAgain);

  trainer.setExactPosition(false);
  EXPECT_FALSE(state().askedCell.has_value());
  EXPECT_TRUE(view.askedString.isEmpty());
  trainer.startUncoverStudy();
  trainer.setExactPosition(true);
  EXPECT_TRUE(view.askedString.isEmpty()) << "Guess Notes alone asks a string";
}

// Options > Instrument during a study: a question the new board cannot hold
// is asked anew there; one it holds stays.
TEST_F(BoardStudyTest, AnotherInstrumentKeepsEveryQuestionOnItsBoard) {
  const Instrument eight = Instrument::fromPreset(Preset::EightString);
  const Instrument bass = Instrument::fromPreset(Preset::Bass4);
  startUp();
  trainer.setInstrument(eight);
  setup().setMarkedPosition({12, 7});  // the eighth string
  trainer.setInstrument(bass);
  ASSERT_TRUE(state().markedCell.has_value());
  EXPECT_TRUE(bass.playable(*state().markedCell));
  EXPECT_EQ(view.marked, state().markedCell);
  trainer.answer(Answer::button("C", 0));  // judged on the bass's board
  setup().setMarkedPosition({0, 0});
  trainer.setInstrument(eight);
  EXPECT_EQ(state().markedCell, (std::optional<FretCell>{{0, 0}}));

  // Find by Ear: A#4 lies on the guitar, not on the bass.
  setup().setEarNote(70);
  player.log.clear();
  trainer.setInstrument(bass);
  EXPECT_FALSE(bass.cellsOf(state().earMidiNote).empty());
  EXPECT_EQ(player.log.at(1), on(state().earMidiNote)) << "the new pitch sounds";
}

TEST_F(BoardStudyTest, ExactPositionOnABassAsksOnlyStaffNotesItsBoardHolds) {
  trainer.setInstrument(Instrument::fromPreset(Preset::Bass4));  // E1 .. G3
  startUp();
  trainer.setExactPosition(true);
  trainer.startGuessStudy();
  for (int i = 0; i < 200; ++i) {
    trainer.answer(Answer::button(state().staffLetter, platform.secondsSinceMidnight()));
    ASSERT_TRUE(state().askedCell.has_value()) << "entry " << state().shownEntry;
    ASSERT_LE(state().staffMidiNote, 55);
  }
}

}  // namespace
}  // namespace fretlark
