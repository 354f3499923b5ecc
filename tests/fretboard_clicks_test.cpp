#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>
#include <functional>

#include "core/instrument/fretboard_model.h"
#include "gui/app/main_window.h"
#include "gui/windowing/twips.h"
#include "gui/windows/fretboard/display_commands.h"
#include "gui/windows/fretboard/fretboard_window.h"
#include "gui/windows/score/score_window.h"
#include "gui/windows/staff/staff_window.h"
#include "support/test_program.h"

// Readable failure messages for the note names.
inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}

namespace fretlark {
namespace {

using testing::TestProgram;
using testing::TrainerSetup;

// A point well inside a cell, in board twips.
constexpr float kOpenLowE[2] = {100, 1600};
constexpr float kFret1D[2] = {800, 1000};     // "D#"
constexpr float kFret1LowE[2] = {800, 1600};  // "F"
constexpr float kFret7A[2] = {5655, 1335};    // "E", under its marker
constexpr float kNut[2] = {405, 1000};        // outside every cell

class FretboardClicks : public ::testing::Test {
 protected:
  void SetUp() override {
    program.start();
    board();
    setup().setStaffNote(7);  // E5
    // A note other than the one to find is on the staff; ledger lines all shown
    // so that hiding them is seen.
    for (auto* line : staff().Line3) line->show();
  }
  Application& app() { return program.app(); }
  const TrainerState& study() const { return program.study(); }
  TrainerSetup setup() { return program.setup(); }
  Form2& board() { return app().forms.get<Form2>(); }
  Form1& staff() { return app().forms.get<Form1>(); }
  void press(const float (&at)[2]) { board().Picture1_MouseDown(1, 0, at[0], at[1]); }
  bool tryAgainShown() { return !staff().Label1->isHidden(); }
  int ledgerLinesShown() {
    int n = 0;
    for (auto* line : staff().Line3) n += !line->isHidden();
    return n;
  }

  TestProgram program{"[TonewellSetup]\nSnd=1\n"};
};

TEST_F(FretboardClicks, GuessStudyRightPressDrawsTheNextNoteAndWrongPressAsksAgain) {
  setup().setGuessMode(true);

  press(kFret1D);
  EXPECT_EQ(study().clickedNote, "D#");
  EXPECT_TRUE(tryAgainShown());
  EXPECT_EQ(study().staffLetter, "E") << "the note stays";
  EXPECT_EQ(ledgerLinesShown(), 5);
  EXPECT_EQ(program.platform.dispatchCount(), 0);

  press(kOpenLowE);
  EXPECT_EQ(study().clickedNote, "E");
  EXPECT_FALSE(tryAgainShown());
  EXPECT_NE(program.staffTop(), 1380) << "a new staff note at another place";
  EXPECT_LT(ledgerLinesShown(), 5) << "the old ledger lines were hidden first";
  EXPECT_GT(program.platform.dispatchCount(), 0) << "the new note is held while events flow";
}

TEST_F(FretboardClicks, UncoverStudyRightPressUncoversThePositionAndDealsTheNextTurn) {
  setup().setUncoverMode(true);

  press(kFret1LowE);
  EXPECT_EQ(study().clickedNote, "F");
  EXPECT_TRUE(tryAgainShown());
  EXPECT_FALSE(board().marker(1, 5)->isHidden()) << "a miss uncovers nothing";
  EXPECT_TRUE(board().Label2[5]->isHidden());

  press(kFret7A);
  EXPECT_TRUE(board().marker(7, 4)->isHidden());
  EXPECT_FALSE(board().Label2[40]->isHidden());
  EXPECT_EQ(study().uncoverTurn, 1) << "the next turn was dealt";
  EXPECT_FALSE(tryAgainShown());
  EXPECT_EQ(study().staffLetter.size(), 1) << "the next turn's letter";

  // An open string shows its own label.
  setup().setStaffNote(10);  // B4
  press({100, 500});
  EXPECT_TRUE(board().marker(0, 1)->isHidden());
  EXPECT_FALSE(board().Label1[1]->isHidden());

  // A sharp position never names the turn's letter: a miss.
  setup().setStaffNote(12);  // G4
  press({3000, 1300});       // "C#"
  EXPECT_TRUE(tryAgainShown());
}

TEST_F(FretboardClicks, WithNoStudyAPressChangesNothingAndOutsideTheCellsNothingHappens) {
  setup().setClickedNote("A");
  press(kFret7A);
  EXPECT_EQ(study().clickedNote, "A");
  EXPECT_FALSE(tryAgainShown());
  EXPECT_FALSE(board().marker(7, 4)->isHidden());

  // In a study, bare wood between the cells is no answer either.
  setup().setGuessMode(true);
  setup().setUncoverMode(true);
  press(kNut);
  board().Picture1_MouseDown(2, 0, 9700, 1000);  // past the 12th fret
  board().Picture1_MouseDown(1, 0, 4000, 20);    // above the strings
  EXPECT_EQ(study().clickedNote, "A");
  EXPECT_FALSE(tryAgainShown());
  EXPECT_EQ(study().staffLetter, "E");
  EXPECT_EQ(program.platform.dispatchCount(), 0);
}

TEST_F(FretboardClicks, ALabelClickAnswersWithItsTrimmedCaptionInEveryState) {
  board().Label2_Click(32);
  EXPECT_EQ(study().clickedNote, "C#");
  EXPECT_TRUE(tryAgainShown());

  // " E" on fret 2 of the D string, blank trimmed, is right: a new staff note.
  board().Label2_Click(cellIndex(2, 3));
  EXPECT_EQ(study().clickedNote, "E");
  EXPECT_FALSE(tryAgainShown());
  EXPECT_NE(program.staffTop(), 1380);

  // Flat captions answer as shown.
  app().fretboardDisplay.showFlats();
  board().Label2_Click(7);
  EXPECT_EQ(study().clickedNote, "Db");
}

// Real mouse events, delivered through the main window as the screen would:
// Qt finds the control under the pointer.
class FretboardMouse : public FretboardClicks {
 protected:
  QPoint windowPoint(double xTwips, double yTwips) {
    return board().Picture1->mapTo(&program.mdi(), twipsPoint(xTwips, yTwips));
  }
  void click(Qt::MouseButton button, double xTwips, double yTwips) {
    QWindow* window = program.mdi().windowHandle();
    ASSERT_NE(window, nullptr);
    const QPoint at = windowPoint(xTwips, yTwips);
    QTest::mousePress(window, button, {}, at);
    QTest::mouseRelease(window, button, {}, at);
  }
};

TEST_F(FretboardMouse, PressesReachTheControlUnderThePointer) {
  setup().setGuessMode(true);
  setup().setStaffNote(12);  // G4

  // On a marker: the board takes it, whatever the button.
  click(Qt::LeftButton, kFret7A[0], kFret7A[1]);
  EXPECT_EQ(study().clickedNote, "E");
  EXPECT_TRUE(tryAgainShown());
  setup().setClickedNote(QString());
  click(Qt::RightButton, kFret1D[0], kFret1D[1]);
  EXPECT_EQ(study().clickedNote, "D#");

  // Names shown as flats: a label answers with its own caption, which the
  // board would have named with a sharp.
  app().fretboardDisplay.showFlats();
  const double labelX = board().Label2[7]->leftTwips() + 180;
  const double labelY = board().Label2[7]->topTwips() + 120;
  click(Qt::LeftButton, labelX, labelY);
  EXPECT_EQ(study().clickedNote, "Db");

  // An open-string label swallows the press: no answer at all.
  setup().setClickedNote("x");
  staff().Label1->hide();
  click(Qt::LeftButton, 100, 1550);
  click(Qt::RightButton, 100, 1550);
  EXPECT_EQ(study().clickedNote, "x");
  EXPECT_FALSE(tryAgainShown());

  // The same place with the label hidden is the board's again.
  board().Label1[5]->hide();
  click(Qt::LeftButton, 100, 1550);
  EXPECT_EQ(study().clickedNote, "E");
}

// One physical double-click as a control receives it: press, release, the
// double-click event Qt makes of the second press, release.
void doubleClick(QWidget& target, Qt::MouseButton button, QPoint at) {
  const QEvent::Type sequence[] = {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                   QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease};
  for (QEvent::Type type : sequence) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, at, target.mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(&target, &event);
  }
}

// A right answer deals the next note at once, so a second answer from the same
// double-click would be judged against that note and counted in a scored run.
TEST_F(FretboardClicks, ADoubleClickIsOneAnswer) {
  Form5& score = app().forms.get<Form5>();
  const int fretE = cellIndex(2, 3);  // " E", fret 2 of the D string
  const struct {
    const char* target;
    std::function<void()> doubleClick;
  } cases[] = {
      {"the board, right button",
       [&] {
         setup().setGuessMode(true);
         doubleClick(*board().Picture1, Qt::RightButton, twipsPoint(kOpenLowE[0], kOpenLowE[1]));
       }},
      {"a note label",
       [&] {
         app().fretboardDisplay.showSharps();
         TwipsLabel& label = *board().Label2[fretE];
         ASSERT_FALSE(label.isHidden());
         doubleClick(label, Qt::LeftButton, label.rect().center());
       }},
      {"an answer button",
       [&] {
         QPushButton& button = *staff().Command1[2];  // "E"
         doubleClick(button, Qt::LeftButton, button.rect().center());
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    setup().setGuessMode(false);
    score.Command2_Click();   // a new run of tries
    setup().setStaffNote(7);  // E5
    c.doubleClick();
    EXPECT_EQ(score.Label2[1]->text(), QStringLiteral("1")) << "total answers";
    EXPECT_EQ(score.Label2[2]->text(), QStringLiteral("1")) << "right answers";
    EXPECT_EQ(score.Label2[0]->text(), QStringLiteral("0")) << "wrong answers";
  }
}

}  // namespace
}  // namespace fretlark
