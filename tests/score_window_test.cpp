/*
 * Drives the score window (Form5) through a TestProgram that fakes time, message boxes, MIDI
 * output and the settings file, then checks what its boxes, timer and stored choices show. The
 * helpers click the real buttons: runTicks presses the time Start and samples the Time box once
 * per fake second, answer presses the right letter button of Form1 or the next one, and reactivate
 * moves the active child window away and back. The fixture starts the program in SetUp before any
 * helper runs. StoredChoices builds its own program so it can seed the settings text first. The
 * counting tests show the score boxes as wrong, total and right.
 */
#include <gtest/gtest.h>

#include <QMdiArea>

#include "core/settings/ini_file.h"
#include "gui/app/main_window.h"
#include "gui/windowing/twips.h"
#include "gui/windows/fretboard/fretboard_window.h"
#include "gui/windows/score/score_window.h"
#include "gui/windows/staff/staff_window.h"
#include "support/test_program.h"

// Readable failure messages.
static void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}

namespace fretlark {
namespace {

using testing::TestProgram;
using Icon = MessageBoxRequest::Icon;

// Reads the raw text of a key in the program's settings section straight from its ini file, so a
// test sees what was written rather than what the window holds.
QString stored(TestProgram& program, const char* key) {
  return readIni(kIniSection, QString::fromLatin1(key), program.iniPath());
}

// Index of the checked radio button among the four, or -1 when none is checked.
int checkedIndex(const std::array<QRadioButton*, 4>& options) {
  for (int i = 0; i < 4; ++i)
    if (options[i]->isChecked()) return i;
  return -1;
}

// The three score boxes in index order. The counting tests show them as wrong, total and right:
// one right answer gives {"0","1","1"}.
QStringList scoreBoxes(const Form5& form) {
  return {form.Label2[0]->text(), form.Label2[1]->text(), form.Label2[2]->text()};
}

// Activates another child window, then the score window again, as a click on
// each would.
void reactivate(TestProgram& program, Form5& form) {
  // Activating Form1's sub-window first makes the second call a real change of active window, so
  // the score window's activation handling runs again.
  QMdiArea* area = program.mdi().area();
  area->setActiveSubWindow(program.app().forms.get<Form1>().subWindow());
  area->setActiveSubWindow(form.subWindow());
}

// Answers the staff note with the answer buttons, rightly or wrongly.
void answer(TestProgram& program, bool right) {
  static const QString letters = QStringLiteral("CDEFGAB");
  // The letter's position in "CDEFGAB" picks the matching answer button. A wrong answer takes the
  // next letter, wrapping so that B (6) becomes C (0).
  int index = static_cast<int>(letters.indexOf(program.study().staffLetter));
  if (!right) index = (index + 1) % 7;
  program.app().forms.get<Form1>().Command1[index]->click();
}

class ScoreWindow : public ::testing::Test {
 protected:
  void SetUp() override { program.start(); }
  // Fetching the form through forms.get loads it if it is not loaded yet.
  Form5& score() { return program.app().forms.get<Form5>(); }

  TestProgram program;
};

// The Time box after each tick of a timed run. The first tick falls during the
// note that "Start" plays; every further tick is one second of fake time.
std::vector<QString> runTicks(TestProgram& program, Form5& form, int ticks) {
  std::vector<QString> seen;
  // The first sample is taken right after Start, so seen[0] is the tick that fell during the note
  // and seen[n] comes after n further seconds.
  form.Command1->click();
  seen.push_back(form.Label3->text());
  while (static_cast<int>(seen.size()) < ticks) {
    program.platform.advance(1.0);
    seen.push_back(form.Label3->text());
  }
  return seen;
}

QString timeText(int minutes, int seconds) {
  // Running text has a leading space and spaces around the colon, so timeText(0, 5) is " 0 : 5".
  // The stopped text in LimitCase, such as "0 :30", has neither, so the two cannot be confused.
  return QStringLiteral(" %1 : %2").arg(minutes).arg(seconds);
}

// One time option: the tick on which the Time box first shows finalText, and the text of the
// single message box that ends the run.
struct LimitCase {
  int option;
  int lastTick;
  const char* finalText;
  const char* message;
};

class TimeLimit : public ScoreWindow, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(TimeLimit, CountsUpToTheLimitThenStopsWithItsMessage) {
  const LimitCase& c = GetParam();
  Form5& form = score();
  form.Option1[c.option]->click();
  // Sampling three ticks past the last one checks that the final text stays and nothing more is
  // counted.
  const auto seen = runTicks(program, form, c.lastTick + 3);

  // Each minute takes 61 ticks, seconds 0 to 60, so tick t shows (t-1)/61 minutes and (t-1)%61
  // seconds. Tick 62 shows " 1 : 0" and tick 121 shows " 1 : 59", so the 2-minute limit lands on
  // tick 122.
  for (int tick = 1; tick < c.lastTick; ++tick)
    ASSERT_EQ(seen[tick - 1], timeText((tick - 1) / 61, (tick - 1) % 61)) << "tick " << tick;
  for (int tick = c.lastTick; tick <= c.lastTick + 3; ++tick)
    EXPECT_EQ(seen[tick - 1], QString::fromLatin1(c.finalText)) << "tick " << tick;
  EXPECT_FALSE(form.Timer1->isEnabled());
  ASSERT_EQ(program.platform.boxes().size(), 1u);
  const MessageBoxRequest& box = program.platform.boxes().front();
  EXPECT_EQ(box.text, QString::fromLatin1(c.message));
  EXPECT_EQ(box.title, QStringLiteral("Times Up"));
  EXPECT_EQ(box.icon, Icon::Information);
  EXPECT_EQ(box.buttons, MessageBoxRequest::Buttons::Ok);
}

INSTANTIATE_TEST_SUITE_P(EachOption, TimeLimit,
                         ::testing::Values(LimitCase{0, 31, "0 :30", "30 Seconds are up !"},
                                           LimitCase{1, 61, "1 :0", "1 Minute is up !"},
                                           LimitCase{2, 122, "2 :0", "2 Minutes are up !"},
                                           LimitCase{3, 183, "3 :0", "3 Minutes are up !"}));

TEST_F(ScoreWindow, ALimitWhoseMinuteHasPassedNeverEndsTheRunButThirtySecondsDoes) {
  Form5& form = score();
  form.Option1[3]->click();
  runTicks(program, form, 130);  // into the third minute
  // The run is already in its third minute, so the 1-minute limit is passed rather than met, and
  // the 210 further ticks run on with no message.
  form.Option1[1]->click();
  for (int i = 0; i < 210; ++i) program.platform.advance(1.0);
  EXPECT_TRUE(form.Timer1->isEnabled());
  EXPECT_TRUE(program.platform.boxes().empty());
  EXPECT_EQ(form.TimerMinutes, 5);
  ASSERT_EQ(form.TimerSeconds, 35) << "340 ticks: 5 minutes of 61 ticks, then 35";

  // The 30-second option looks at the seconds count alone. At 5 minutes 35 seconds the next tick
  // takes it past 30, so the run ends and shows "0 :30" whatever the minutes are.
  form.Option1[0]->click();
  program.platform.advance(1.0);  // seconds count now 36: above 30
  EXPECT_FALSE(form.Timer1->isEnabled());
  EXPECT_EQ(form.Label3->text(), QStringLiteral("0 :30"));
  ASSERT_EQ(program.platform.boxes().size(), 1u);
  EXPECT_EQ(program.platform.boxes().front().text, QStringLiteral("30 Seconds are up !"));
}

TEST_F(ScoreWindow, StartDuringARunCountsAgainFromZero) {
  Form5& form = score();
  form.Option1[1]->click();
  runTicks(program, form, 50);
  // A second Start resets the counts while the timer keeps running.
  form.Command1->click();
  // The timer keeps its beat, so one or two ticks fall during the note.
  const int ticksDuringNote = form.TimerSeconds;
  ASSERT_GE(ticksDuringNote, 1);
  ASSERT_LE(ticksDuringNote, 2);
  // The Time box shows the seconds count as it was before its latest tick, so one tick during the
  // note shows " 0 : 0" and two show " 0 : 1".
  EXPECT_EQ(form.Label3->text(), timeText(0, ticksDuringNote - 1));
  int ticks = ticksDuringNote;
  // The 100-tick cap keeps the loop finite if the limit never fires.
  while (program.platform.boxes().empty() && ticks < 100) {
    program.platform.advance(1.0);
    ++ticks;
  }
  EXPECT_EQ(ticks, 61) << "a full minute from the second Start";
  EXPECT_EQ(form.Label3->text(), QStringLiteral("1 :0"));
}

TEST_F(ScoreWindow, ChoicesAreShownAndStored) {
  Form5& form = score();
  form.Option2[2]->click();
  form.Option1[2]->click();
  // Tries option 2 shows 15. The stored cases give 5*(index+1), from 5 for option 0 to 20 for
  // option 3.
  EXPECT_EQ(form.Label4->text(), QStringLiteral("15"));
  EXPECT_EQ(stored(program, "Amount"), QStringLiteral("2"));
  EXPECT_EQ(form.TimeChoice, 2);
  EXPECT_EQ(stored(program, "MinSelect"), QStringLiteral("2"));
}

struct StoredCase {
  const char* ini;  // the settings lines besides the sound ones
  int amount;
  int minSelect;
  const char* tries;
};

class StoredChoices : public ::testing::TestWithParam<StoredCase> {};

// Showing the window applies the stored choices through the options' own
// handling, which writes them back; unusable values select the first option.
TEST_P(StoredChoices, FirstShowingAppliesThem) {
  const StoredCase& c = GetParam();
  // Builds its own program so the settings text exists before start. The lowercase case shows that
  // section and key names match without regard to case.
  TestProgram program(QStringLiteral("[TonewellSetup]\nSnd=1\n") + QString::fromLatin1(c.ini));
  program.start();
  Form5& form = program.app().forms.get<Form5>();
  EXPECT_EQ(checkedIndex(form.Option2), c.amount);
  EXPECT_EQ(checkedIndex(form.Option1), c.minSelect);
  EXPECT_EQ(form.TimeChoice, c.minSelect);
  EXPECT_EQ(form.Label4->text(), QString::fromLatin1(c.tries));
  EXPECT_EQ(stored(program, "Amount"), QString::number(c.amount));
  EXPECT_EQ(stored(program, "MinSelect"), QString::number(c.minSelect));
}

// Unusable values fall back to the first option: text that is not a number, an empty value, or one
// out of range (Amount 4 or 99999, MinSelect -1). A fraction is rounded, so MinSelect 2.5 selects
// option 2, as 2.5 reads as 2 in the settings tests.
INSTANTIATE_TEST_SUITE_P(Values, StoredChoices,
                         ::testing::Values(StoredCase{"Amount=2\nMinSelect=3\n", 2, 3, "15"},
                                           StoredCase{"amount=3\nminselect=1\n", 3, 1, "20"},
                                           StoredCase{"", 0, 0, "5"},
                                           StoredCase{"Amount=abc\nMinSelect=\n", 0, 0, "5"},
                                           StoredCase{"Amount=4\nMinSelect=-1\n", 0, 0, "5"},
                                           StoredCase{"Amount=99999\nMinSelect=2.5\n", 0, 2, "5"}));

TEST_F(ScoreWindow, ComesIntoViewAtItsPlaceWhenTheFretboardFirstCloses) {
  // Loading Form2 alone leaves the score window unloaded; only unloading Form2 brings it in.
  program.app().forms.get<Form2>();
  EXPECT_FALSE(program.app().forms.isLoaded<Form5>());
  program.app().forms.unload<Form2>();
  Form5* form = program.app().forms.loaded<Form5>();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->Visible());
  EXPECT_TRUE(form->isEnabled());
  EXPECT_EQ(form->subWindow()->geometry(), twipsRect(1215, 1845, 2655, 3660));
  // Masking keeps only the frameless flag, so any other flags on the sub-window do not matter.
  EXPECT_EQ(form->subWindow()->windowFlags() & Qt::FramelessWindowHint, Qt::FramelessWindowHint);
}

TEST_F(ScoreWindow, ReactivationEmptiesTheBoxesAndReappliesChoicesWithoutStoppingTheRun) {
  Form5& form = score();
  form.Option1[3]->click();
  form.Option2[0]->click();
  runTicks(program, form, 10);
  answer(program, true);
  ASSERT_EQ(scoreBoxes(form), (QStringList{"0", "1", "1"}));
  // New choices are written behind the window's back, so the checks below show that reactivation
  // reads the file again instead of keeping the choices it had.
  program.writeIni(QStringLiteral("[TonewellSetup]\nAmount=1\nMinSelect=2\n"));
  const int seconds = form.TimerSeconds;

  reactivate(program, form);
  EXPECT_EQ(scoreBoxes(form), (QStringList{"", "", ""}));
  EXPECT_EQ(checkedIndex(form.Option1), 2);
  EXPECT_EQ(form.TimeChoice, 2);
  EXPECT_EQ(checkedIndex(form.Option2), 1);
  EXPECT_EQ(form.Label4->text(), QStringLiteral("10"));
  EXPECT_TRUE(form.Timer1->isEnabled());
  // Reactivation leaves the timer and its seconds count untouched.
  EXPECT_EQ(form.TimerSeconds, seconds);

  program.platform.advance(1.0);
  // The next tick shows the count as it stood before the tick, which matches the seconds saved
  // before reactivation.
  EXPECT_EQ(form.Label3->text(), timeText(0, seconds));
  answer(program, false);  // the run kept its counts
  // Clearing the boxes touched only the display. The wrong answer carries on from the one right
  // answer, giving 1 wrong out of 2.
  EXPECT_EQ(scoreBoxes(form), (QStringList{"1", "2", "1"}));
}

// --- Counted answers

TEST_F(ScoreWindow, NothingIsCountedBeforeAnyStartAndAnAnswerNeverOpensTheWindow) {
  // Answering before the window exists must not load it.
  answer(program, true);
  EXPECT_FALSE(program.app().forms.isLoaded<Form5>());
  Form5& form = score();
  answer(program, true);
  answer(program, false);
  // Without a Start no run is going, so neither answer is counted.
  EXPECT_EQ(scoreBoxes(form), (QStringList{"", "", ""}));
}

TEST_F(ScoreWindow, ATriesRunEndsWhenTotalReachesTheNumberChosen) {
  Form5& form = score();
  form.Option2[0]->click();
  form.Command2->click();
  answer(program, true);
  answer(program, false);
  form.Command3->click();  // Reset empties the boxes only
  EXPECT_EQ(scoreBoxes(form), (QStringList{"", "", ""}));
  answer(program, true);
  // Counts carry on past Reset. The earlier right and wrong answers plus this right one make 3
  // answers, 2 of them right.
  EXPECT_EQ(scoreBoxes(form), (QStringList{"1", "3", "2"}));
  answer(program, false);
  EXPECT_TRUE(program.platform.boxes().empty());
  // The fifth answer reaches the 5 tries chosen with Option2[0] and ends the run with one message.
  answer(program, true);

  EXPECT_EQ(scoreBoxes(form), (QStringList{"2", "5", "3"}));
  ASSERT_EQ(program.platform.boxes().size(), 1u);
  const MessageBoxRequest& box = program.platform.boxes().front();
  EXPECT_EQ(box.text, QStringLiteral("5 Tries are up !"));
  EXPECT_EQ(box.title, QStringLiteral("Tries Up"));
  EXPECT_EQ(box.icon, Icon::Information);
  EXPECT_EQ(box.buttons, MessageBoxRequest::Buttons::Ok);

  // Once the run has ended, further answers are not counted and raise no second message.
  answer(program, false);
  EXPECT_EQ(scoreBoxes(form), (QStringList{"2", "5", "3"}));
  EXPECT_EQ(program.platform.boxes().size(), 1u);

  form.Command2->click();  // a new run counts from zero
  EXPECT_EQ(scoreBoxes(form), (QStringList{"", "", ""}));
  answer(program, false);
  EXPECT_EQ(scoreBoxes(form), (QStringList{"1", "1", "0"}));
}

TEST_F(ScoreWindow, AnAnswerGivenDuringTheNotesPauseCounts) {
  Form5& form = score();
  form.Command2->click();
  // The right answer starts a new note; a wrong answer arrives while it sounds.
  program.platform.duringNextPause([&] { answer(program, false); });
  answer(program, true);
  // Both answers count: 1 wrong, 2 in total, 1 right.
  EXPECT_EQ(scoreBoxes(form), (QStringList{"1", "2", "1"}));
}

TEST_F(ScoreWindow, ATimedRunStopsCountingAtItsLimitAndKeepsItsFigures) {
  Form5& form = score();
  form.Option1[0]->click();
  form.Command1->click();
  answer(program, true);
  answer(program, false);
  // Forty seconds passes the 30-second limit.
  for (int i = 0; i < 40; ++i) program.platform.advance(1.0);
  ASSERT_EQ(program.platform.boxes().size(), 1u);
  // An answer after the limit is not counted, so the figures stay as the two earlier answers left
  // them.
  answer(program, true);
  EXPECT_EQ(scoreBoxes(form), (QStringList{"1", "2", "1"}));
}

TEST_F(ScoreWindow, TheLastStartDefinesTheRun) {
  Form5& form = score();
  form.Option1[0]->click();
  form.Option2[1]->click();
  form.Command1->click();
  answer(program, true);
  form.Command2->click();  // a tries run of 10; the timer goes on
  answer(program, true);
  for (int i = 0; i < 40; ++i) program.platform.advance(1.0);
  ASSERT_EQ(program.platform.boxes().size(), 1u) << "the time limit still shows its message";
  answer(program, false);
  // The time message does not end the tries run that was started last. The second Start reset the
  // counts, and its right answer plus this wrong one give {"1","2","1"}.
  EXPECT_EQ(scoreBoxes(form), (QStringList{"1", "2", "1"}));
}

// --- The next question

struct NextQuestionCase {
  bool guessMode;
  int start;  // 1: time "Start", 2: tries "Start"
  int uncoverTurns;
};

class NextQuestion : public ScoreWindow, public ::testing::WithParamInterface<NextQuestionCase> {};

TEST_P(NextQuestion, StartOpensTheFretboardAndAsksTheStudyInProgress) {
  const NextQuestionCase& c = GetParam();
  Form5& form = score();
  // With guess mode off, Start moves the study's uncover turn on by one; with it on, the turn
  // stays where it was.
  program.setup().setGuessMode(c.guessMode);
  const std::size_t sentBefore = program.midi.sent().size();
  const int turnBefore = program.study().uncoverTurn;
  ASSERT_FALSE(program.app().forms.isLoaded<Form2>());

  (c.start == 1 ? form.Command1 : form.Command2)->click();

  Form2* board = program.app().forms.loaded<Form2>();
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(board->Visible());
  EXPECT_EQ(program.study().uncoverTurn - turnBefore, c.uncoverTurns);
  // Either way a new note was sounded.
  const auto& sent = program.midi.sent();
  // Only messages sent since Start are searched. The test reads the status from the low byte,
  // where 0x90 is the MIDI note-on status for the first channel.
  const bool noteOn = std::any_of(sent.begin() + static_cast<long>(sentBefore), sent.end(),
                                  [](std::uint32_t m) { return (m & 0xFF) == 0x90; });
  EXPECT_TRUE(noteOn);
}

INSTANTIATE_TEST_SUITE_P(Studies, NextQuestion,
                         ::testing::Values(NextQuestionCase{false, 1, 1},
                                           NextQuestionCase{false, 2, 1},
                                           NextQuestionCase{true, 1, 0},
                                           NextQuestionCase{true, 2, 0}));

TEST_F(ScoreWindow, UnloadingStopsTheTimer) {
  Form5& form = score();
  form.Command1->click();
  // The timer pointer is taken before unloading so its state can be checked after the form is
  // gone.
  WindowTimer* timer = form.Timer1.get();
  program.app().forms.unload<Form5>();
  EXPECT_FALSE(timer->isEnabled());
}

}  // namespace
}  // namespace fretlark
