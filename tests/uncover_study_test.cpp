/*
 * Checks the UnCover study through a test program with a seeded random source, a counted draw log
 * and recorded MIDI output. Most tests deal runs through the same two entry points: the menu
 * action starts a run, and trainer.nextUncoverTurn deals each later turn after the ledger lines
 * are hidden. The tests check each run's letter counts and repeat guard, the staff label, sound
 * and cursor, and the end of the run with its Yes or No question. The last test covers guess mode,
 * where any board position of the staff's letter counts as right.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <numeric>

#include "core/trainer/staff_notes.h"
#include "core/trainer/uncover_tables.h"
#include "gui/app/main_window.h"
#include "gui/artwork/cursors.h"
#include "gui/windows/fretboard/fretboard_window.h"
#include "gui/windows/staff/staff_window.h"
#include "gui/windows/stopwatch/stopwatch_window.h"
#include "support/test_program.h"

namespace fretlark {
namespace {

using testing::TestProgram;
// Setup text read at start; with kSoundOff no MIDI call is made and the note's pause is still
// taken.
constexpr const char* kSoundOn = "[TonewellSetup]\nSnd=0\nDevice=0\nSound=24\n";
constexpr const char* kSoundOff = "[TonewellSetup]\nSnd=1\n";
const QString kLetters = QStringLiteral("ABCDEFG");

int turnLetter(TestProgram& program) {
  return program.study().targetLetter;
}

// A letter cursor is identified by being a bitmap cursor whose hot spot matches the artwork's hot
// spot for that id.
bool cursorIs(Form2& board, artwork::CursorId id) {
  const QCursor cursor = board.cursor();
  return cursor.shape() == Qt::BitmapCursor && cursor.hotSpot() == artwork::cursorHotSpot(id);
}

// One turn's record: its letter, and whether its letter search was forced.
struct Turn {
  int letter;
  bool forced;
};

// Deals a whole run the way correct answers do, recording each turn.
std::vector<Turn> playRun(TestProgram& program) {
  std::vector<Turn> turns;
  // Takes the draw count from before the turn was dealt, so each turn's own draws decide whether
  // it was forced.
  auto record = [&](long drawsBefore) {
    // Letter draws plus at least one staff draw; a forced search makes 31 letter draws.
    const long draws = program.platform.drawCount() - drawsBefore;
    turns.push_back({turnLetter(program), draws > 31});
  };
  long before = program.platform.drawCount();
  program.mdi().uncoverNotesAction()->trigger();
  record(before);
  // The menu action deals turn 1, and this loop deals turns 2 to 48, so a run has 48 turns and a
  // 49th call would end it.
  for (int turn = 2; turn <= 48; ++turn) {
    before = program.platform.drawCount();
    program.app().trainerView.hideLedgerLines();
    program.app().trainer.nextUncoverTurn();
    record(before);
  }
  return turns;
}

TEST(UncoverStudy, ARunAsksEachLetterAsOftenAsItLiesOnTheBoard) {
  // Five seeds, so the letter counts are checked over several different runs.
  for (std::uint64_t seed : {1, 2, 3, 4, 5}) {
    TestProgram program(kSoundOff, seed);
    program.start();
    const std::vector<Turn> turns = playRun(program);
    ASSERT_EQ(turns.size(), 48u);
    std::map<int, int> count;
    for (const Turn& t : turns) ++count[t.letter];
    for (int letter = 0; letter < 7; ++letter)
      EXPECT_EQ(count[letter], kLetterLimit[letter]) << "seed " << seed << " letter " << letter;
    for (size_t i = 1; i < turns.size(); ++i)
      if (!turns[i].forced) EXPECT_NE(turns[i].letter, turns[i - 1].letter) << "turn " << i + 1;
  }
}

TEST(UncoverStudy, EachTurnShowsAStaffNoteOfItsLetterAtANewPlaceAndSoundsIt) {
  TestProgram program(kSoundOn, 7);
  program.start();
  Form1& staff = program.app().forms.get<Form1>();
  program.mdi().uncoverNotesAction()->trigger();
  for (int turn = 0; turn < 48; ++turn) {
    const int letter = turnLetter(program);
    // The staff letter is the turn's index into kLetters, so index 3 gives "D".
    EXPECT_EQ(program.study().staffLetter, kLetters.mid(letter, 1));
    EXPECT_EQ(staff.Label2->text(), program.study().staffLetter);
    // The letter label sits 115 twips above the note head's top.
    EXPECT_EQ(staff.Label2->topTwips(), program.staffTop() - 115);
    EXPECT_EQ(staff.Shape1->topTwips(), program.staffTop());
    const int entry = uncoverNoteMap(program.study().uncoverNumber);
    EXPECT_EQ(entry, program.study().shownEntry);
    EXPECT_EQ(staffNoteTable().at(entry).midiNote, program.study().staffMidiNote);
    EXPECT_TRUE(cursorIs(program.app().forms.get<Form2>(), artwork::letterCursorId(letter)));
    const auto sent = program.midi.sent();
    ASSERT_GE(sent.size(), 2u);
    // The note goes into the second byte of both messages, so note 60 gives 0x1B3C90 and then
    // 0x3C90.
    EXPECT_EQ(sent[sent.size() - 2], 0x1B0090u | (program.study().staffMidiNote << 8));
    EXPECT_EQ(sent.back(), 0x90u | (program.study().staffMidiNote << 8));
    const int top = program.staffTop();
    // Turn index 47 is the 48th turn, and another call here would end the run instead of dealing a
    // turn.
    if (turn == 47) break;
    program.app().trainerView.hideLedgerLines();
    program.app().trainer.nextUncoverTurn();
    // Each new turn must put its note at a different height on the staff.
    EXPECT_NE(program.staffTop(), top);
  }
}

TEST(UncoverStudy, TheLetterLabelStandsAboveTheHead) {
  // D at 640 and E at 3060 put the label at 525 and 2945.
  TestProgram program(kSoundOff);
  program.start();
  program.mdi().uncoverNotesAction()->trigger();
  Form1& staff = program.app().forms.get<Form1>();
  for (auto [letter, pick, label] : {std::tuple{3, 0, 525}, std::tuple{4, 2, 2945}}) {
    std::array<float, 7> found;
    // Only the chosen letter is left at zero, and the previous letter and place are cleared, so
    // the first draw is accepted.
    found.fill(7);
    found[letter] = 0;
    program.setup().setLettersFound(found);
    program.setup().setLastTurnLetter(TrainerState::kNoLetter);
    program.setup().setLastPlace(0);
    int draws = 0;
    program.platform.setRandomSource([&, letter = letter, pick = pick] {
      // The first draw returns the middle of the letter's seventh of the range and later draws
      // return the middle of a place's sixth: letter 3 gives 0.5, and pick 2 gives about 0.417.
      return ++draws == 1 ? (letter + 0.5f) / 7 : (pick + 0.5f) / 6;
    });
    program.app().trainer.nextUncoverTurn();
    EXPECT_EQ(staff.Label2->topTwips(), label);
  }
}

TEST(UncoverStudy, TheFortyNinthCallEndsTheRunAndNoClosesTheFretboard) {
  TestProgram program(kSoundOn, 11);
  program.start();
  playRun(program);
  // The No is queued so the end-of-run question returns without waiting.
  program.platform.queueAnswer(kAnswerNo);
  const long before = program.platform.drawCount();
  // Clearing the boxes first means only the question from this call is counted.
  program.platform.clearBoxes();
  program.app().trainerView.hideLedgerLines();
  program.app().trainer.nextUncoverTurn();
  // 31 letter draws, one staff note for the end and one for "No" (plus any redraws).
  EXPECT_GE(program.platform.drawCount() - before, 33);
  ASSERT_EQ(program.platform.boxes().size(), 1u);
  const MessageBoxRequest& box = program.platform.boxes().front();
  EXPECT_EQ(box.text, "Would You Like To Do It Again ?");
  EXPECT_EQ(box.title, "UnCover");
  EXPECT_EQ(box.buttons, MessageBoxRequest::Buttons::YesNo);
  EXPECT_EQ(box.icon, MessageBoxRequest::Icon::None);
  // When the run ends, the stopwatch window stays loaded with its timer stopped while the
  // fretboard unloads, and the study stays in UnCover mode at turn 49.
  ASSERT_TRUE(program.app().forms.isLoaded<Form4>()) << "the stopwatch opens to show the time";
  EXPECT_FALSE(program.app().forms.get<Form4>().Timer1->isEnabled());
  EXPECT_FALSE(program.app().forms.isLoaded<Form2>());
  EXPECT_EQ(program.mdi().Caption(), "UnCover The Notes");
  EXPECT_TRUE(program.study().uncoverMode);
  EXPECT_EQ(program.study().uncoverTurn, 49);
}

TEST(UncoverStudy, TheEndShowsTheArrowAndStopsARunningStopwatch) {
  TestProgram program(kSoundOff, 12);
  program.start();
  playRun(program);
  program.mdi().showProgressTimerAction()->trigger();
  Form4& watch = program.app().forms.get<Form4>();
  watch.Timer1->setEnabled(true);
  bool arrowDuringQuestion = false;
  // The cursor is read while the question is open, because only then is the arrow expected.
  program.platform.setWhileBoxOpen([&] {
    arrowDuringQuestion = program.app().forms.get<Form2>().cursor().shape() == Qt::ArrowCursor;
  });
  program.platform.queueAnswer(kAnswerNo);
  program.app().trainer.nextUncoverTurn();
  EXPECT_TRUE(arrowDuringQuestion);
  EXPECT_FALSE(watch.Timer1->isEnabled());
}

TEST(UncoverStudy, YesStartsAgainWhereTheFretboardStood) {
  TestProgram program(kSoundOff, 13);
  program.start();
  playRun(program);
  // A main window of another size moves the board's load position; its
  // reopening must keep where it stood all the same.
  program.mdi().setOuterSizeTwips(12000, 8000);
  Form2& board = program.app().forms.get<Form2>();
  board.moveTo(600, 3000);
  double closedAt = 0, shownAt = 0;
  bool closedDuringPause = false;
  program.platform.setWhileBoxOpen([&] {
    // The check is scheduled 0.1 s into the pause so it sees the fretboard while it is closed.
    program.platform.schedule(0.1, [&] {
      closedAt = program.platform.now();
      closedDuringPause = !program.app().forms.isLoaded<Form2>();
    });
  });
  program.platform.queueAnswer(kAnswerYes);
  const double start = program.platform.now();
  program.app().trainer.nextUncoverTurn();
  shownAt = program.platform.now();
  EXPECT_TRUE(closedDuringPause);
  EXPECT_GT(closedAt, start);
  // Yes closes the board for 1.5 s and then the first turn's note takes 1.8 s, with 0.1 s of
  // slack.
  EXPECT_GE(shownAt - start, 1.5 + 1.8 - 0.1) << "closed 1.5 s, then the first turn's note";
  Form2& fresh = program.app().forms.get<Form2>();
  EXPECT_DOUBLE_EQ(fresh.Left(), 600);
  EXPECT_DOUBLE_EQ(fresh.Top(), 3000);
  for (ShapeItem* marker : fresh.Shape2) EXPECT_FALSE(marker->isHidden());
  EXPECT_EQ(program.study().uncoverTurn, 1);
  EXPECT_FALSE(program.app().forms.get<Form1>().Label2->isHidden());
  // Only the new run's first letter has been counted, so the found counts add up to 1.
  EXPECT_EQ(
      std::accumulate(program.study().letterFound.begin(), program.study().letterFound.end(), 0.0f),
      1.0f);
}

// A correct click during the note deals the next turn inside it: a case of
// NestedNote in staff_study_test.

TEST(UncoverStudy, WithSoundOffNothingIsSentAndThePauseIsTaken) {
  TestProgram program(kSoundOff);
  program.start();
  program.mdi().uncoverNotesAction()->trigger();
  const double start = program.platform.now();
  program.app().trainerView.hideLedgerLines();
  program.app().trainer.nextUncoverTurn();
  EXPECT_TRUE(program.midi.calls().empty());
  // With sound off, the 1.8 s note pause is still waited out.
  EXPECT_NEAR(program.platform.now() - start, 1.8, 0.06);
}

TEST(UncoverStudy, TheStartCommandKeepsTheRepeatGuard) {
  TestProgram program(kSoundOff, 5);
  program.start();
  program.mdi().uncoverNotesAction()->trigger();
  const int last = program.study().targetLetter;
  // A draw of the previous letter first: the new run must not open with it.
  int draws = 0;
  program.platform.setRandomSource([&] {
    ++draws;
    // Every later draw returns 0.99, so the new run has to open with a different letter.
    return draws == 1 ? (last + 0.5f) / 7 : 0.99f;
  });
  program.mdi().uncoverNotesAction()->trigger();
  EXPECT_NE(program.study().targetLetter, last);
}

TEST(GuessStudy, AnyPositionOfTheStaffLetterIsRight) {
  TestProgram program(kSoundOn);
  program.start();
  program.mdi().guessNotesAction()->trigger();
  EXPECT_EQ(program.mdi().Caption(), "Guess The Notes");
  EXPECT_TRUE(program.study().guessMode);
  EXPECT_FALSE(program.study().uncoverMode);
  Form2& board = program.app().forms.get<Form2>();
  EXPECT_TRUE(cursorIs(board, artwork::CursorId::Plectrum));
  Form1& staff = program.app().forms.get<Form1>();

  struct Press {
    float x, y;
    bool right;
  };
  // B string fret 1, A string fret 3, G string fret 5 are C; B string fret 2 is C#.
  for (Press press : {Press{1600, 500, false}, Press{800, 500, true}, Press{2500, 1300, true},
                      Press{4100, 780, true}}) {
    // Every press resets the staff to C5 and hides Label1, so each press is judged on its own.
    program.setup().setStaffNote(9);  // C5
    staff.Label1->hide();
    const auto top = program.staffTop();
    const size_t sentBefore = program.midi.sent().size();
    board.Picture1_MouseDown(1, 0, press.x, press.y);
    // A right press deals a new note and sounds it; a wrong one shows Label1 and leaves the staff
    // and the MIDI output unchanged.
    if (press.right) {
      EXPECT_TRUE(staff.Label1->isHidden());
      EXPECT_GT(program.midi.sent().size(), sentBefore) << "a new note sounds";
    } else {
      EXPECT_FALSE(staff.Label1->isHidden());
      EXPECT_EQ(program.staffTop(), top);
      EXPECT_EQ(program.midi.sent().size(), sentBefore);
    }
  }
}

}  // namespace
}  // namespace fretlark
