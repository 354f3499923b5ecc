#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QWindow>
#include <tuple>

#include "core/instrument/fretboard_model.h"
#include "gui/app/main_window.h"
#include "gui/windowing/twips.h"
#include "gui/windows/fretboard/board_keyboard.h"
#include "gui/windows/fretboard/display_commands.h"
#include "gui/windows/fretboard/fretboard_geometry.h"
#include "gui/windows/fretboard/fretboard_window.h"
#include "gui/windows/staff/staff_window.h"
#include "support/test_program.h"

namespace fretlark {
namespace {

using testing::TestProgram;

class BoardKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    program.start();
    board();
    QApplication::setActiveWindow(&program.mdi());
    board().Picture1->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
  }
  Form2& board() { return program.app().forms.get<Form2>(); }
  Form1& staff() { return program.app().forms.get<Form1>(); }
  const TrainerState& st() const { return program.study(); }
  testing::TrainerSetup setup() { return program.setup(); }
  BoardKeyboard& keys() { return *board().Keyboard; }
  bool tryAgainShown() { return !staff().Label1->isHidden(); }
  // Keys as the keyboard sends them: to the window, which hands them to the focus.
  void key(Qt::Key k) { QTest::keyClick(program.mdi().windowHandle(), k); }
  QString accessibleName(FretCell cell) {
    return QAccessible::queryAccessibleInterface(keys().position(cell))->text(QAccessible::Name);
  }

  TestProgram program{"[TonewellSetup]\nSnd=0\nDevice=0\nSound=0\n"};
};

TEST_F(BoardKeys, ArrowsWalkTheMarkAndEnterAnswersAtIt) {
  ASSERT_TRUE(board().Picture1->hasFocus());
  EXPECT_TRUE(board().Picture1->focusPolicy() & Qt::TabFocus) << "Tab reaches the board";
  EXPECT_TRUE(keys().focusMark()->isVisible());
  setup().setGuessMode(true);
  setup().setStaffNote(9);  // C5

  // The walk stops at the edges, then goes to fret 5 of the G string (C).
  for (Qt::Key k : {Qt::Key_Up, Qt::Key_Left, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right,
                    Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down})
    key(k);
  EXPECT_EQ(keys().current(), (FretCell{5, 2}));
  EXPECT_EQ(keys().focusMark()->geometry(), keys().position({5, 2})->geometry());
  EXPECT_EQ(accessibleName({5, 2}), "G string, fret 5");

  // A miss first: fret 4 of the G string is B.
  key(Qt::Key_Left);
  key(Qt::Key_Space);
  EXPECT_EQ(st().clickedNote, "B");
  EXPECT_TRUE(tryAgainShown());

  // The right position: the next note is drawn and sounded.
  const int lastTop = program.staffTop();
  program.midi.clear();
  key(Qt::Key_Right);
  key(Qt::Key_Return);
  EXPECT_EQ(st().clickedNote, "C");
  EXPECT_FALSE(tryAgainShown());
  EXPECT_NE(program.staffTop(), lastTop);
  const std::uint32_t noteOn = 0x90u | (st().staffMidiNote << 8) | (27 << 16);
  const auto sent = program.midi.sent();
  EXPECT_NE(std::find(sent.begin(), sent.end(), noteOn), sent.end()) << "the new note sounds";

  // Far corner, and the mark goes away with the focus.
  for (int i = 0; i < 20; ++i) key(Qt::Key_Right), key(Qt::Key_Down);
  EXPECT_EQ(keys().current(), (FretCell{12, 5}));
  staff().Command1[0]->setFocus();
  EXPECT_FALSE(keys().focusMark()->isVisible());
}

// Enter at a position does what a mouse press at the position's centre does,
// whatever shows there: bare board, a marker, a note label (named with sharps
// or flats), an open-string label.
TEST_F(BoardKeys, EnterAtEveryPositionAnswersAsAPressThere) {
  const auto pressAt = [&](FretCell cell) {
    const CellArea a = cellBounds(cell.fret, cell.row);
    const QPoint at = board().Picture1->mapTo(&program.mdi(), twipsPoint(a.centreX(), a.centreY()));
    QTest::mousePress(program.mdi().windowHandle(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(program.mdi().windowHandle(), Qt::LeftButton, {}, at);
  };
  const auto enterAt = [&](FretCell cell) {
    keys().moveTo(cell);
    board().Picture1->setFocus();
    key(Qt::Key_Enter);
  };
  const auto outcome = [&](const std::function<void(FretCell)>& answer, FretCell cell) {
    setup().setStaffNote(11);  // A4
    setup().setClickedNote("-");
    staff().Label1->hide();
    const int top = program.staffTop();
    answer(cell);
    return std::make_tuple(st().clickedNote, tryAgainShown(), program.staffTop() != top);
  };
  const struct {
    const char* name;
    std::function<void()> set;
  } modes[] = {
      {"guess study, markers", [&] { setup().setGuessMode(true); }},
      {"names with sharps, no study",
       [&] {
         setup().setGuessMode(false);
         program.app().fretboardDisplay.showSharps();
       }},
      {"names with flats, guess study",
       [&] {
         program.app().fretboardDisplay.showFlats();
         setup().setGuessMode(true);
       }},
  };
  for (const auto& mode : modes) {
    mode.set();
    int answered = 0;
    for (int fret = 0; fret < kFretCount; ++fret)
      for (int row = 0; row < kStringCount; ++row) {
        SCOPED_TRACE(::testing::Message() << mode.name << ", fret " << fret << " row " << row);
        const auto byMouse = outcome(pressAt, {fret, row});
        const auto byKey = outcome(enterAt, {fret, row});
        EXPECT_EQ(byKey, byMouse);
        answered += std::get<0>(byKey) != "-";
      }
    EXPECT_GE(answered, 72) << mode.name << ": every fretted position answers";
  }
}

TEST_F(BoardKeys, PositionsAreNamedByStringAndFretAndByNoteOnlyWhereItShows) {
  EXPECT_EQ(accessibleName({0, 0}), "high E string, open");
  EXPECT_EQ(accessibleName({1, 3}), "D string, fret 1");
  EXPECT_EQ(accessibleName({12, 5}), "low E string, fret 12");

  program.app().fretboardDisplay.showNaturals();  // natural notes only
  EXPECT_EQ(accessibleName({1, 3}), "D string, fret 1") << "a hidden sharp stays unnamed";
  EXPECT_EQ(accessibleName({2, 3}), "D string, fret 2, note E");
  EXPECT_EQ(accessibleName({0, 4}), "A string, open, note A");

  program.app().fretboardDisplay.showFlats();
  EXPECT_EQ(accessibleName({1, 3}), "D string, fret 1, note Eb");

  // The focused position is the one a screen reader is told of.
  keys().moveTo({3, 1});
  QAccessibleInterface* focused = QAccessible::queryAccessibleInterface(keys().position({3, 1}));
  QAccessibleInterface* other = QAccessible::queryAccessibleInterface(keys().position({2, 2}));
  EXPECT_TRUE(focused->state().focused);
  EXPECT_FALSE(other->state().focused);

  // The screen reader's press answers there too.
  setup().setGuessMode(true);
  setup().setStaffNote(13);  // F4
  other->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(st().clickedNote, "A") << "fret 2 of the G string";
  EXPECT_EQ(keys().current(), (FretCell{2, 2}));
}

}  // namespace
}  // namespace fretlark
