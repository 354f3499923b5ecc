// Name the Position, Find by Ear and Guess Notes' exact position through the
// real windows: menu items, answer buttons, clicks on the board, played notes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <algorithm>

#include "core/instrument/fretboard_model.h"
#include "core/listening/listener.h"
#include "gui/app/main_window.h"
#include "gui/windowing/twips.h"
#include "gui/windows/fretboard/board_keyboard.h"
#include "gui/windows/fretboard/fretboard_window.h"
#include "gui/windows/score/score_window.h"
#include "gui/windows/staff/staff_window.h"
#include "support/test_program.h"

namespace fretlark {
namespace {

using testing::TestProgram;

// Each test starts a fresh program from this ini text, and the helpers below reach the staff and
// board windows through the application's form registry. The same ini with Snd=1 is what the Find
// by Ear test below expects to give its sound-off notice.
class BoardStudies : public ::testing::Test {
 protected:
  void SetUp() override { program.start(); }
  Application& app() { return program.app(); }
  const TrainerState& study() const { return program.study(); }
  Form1& staff() { return app().forms.get<Form1>(); }
  Form2& board() { return app().forms.get<Form2>(); }
  bool tryAgainShown() { return !staff().Label1->isHidden(); }
  // The MIDI number comes from the instrument's own tuning, so the expected answers follow
  // whatever instrument the program holds.
  int midiOf(FretCell cell) { return app().instrument.midiNote(cell); }

  // The staff window's button for a pitch's name: a letter, or the sharp/flat
  // button between two letters.
  QPushButton* buttonFor(int midi) {
    // Pitch class 0 is C, as in MIDI, where 60 is middle C. For example, 64 gives class 4, which
    // is Command1[2], and 61 gives class 1, which is Command2[0]. The two tables are complements:
    // a class with a letter index has -1 as its accidental, and the reverse.
    const int pitchClass = midi % 12;
    static constexpr int kLetterOfClass[12] = {0, -1, 1, -1, 2, 3, -1, 4, -1, 5, -1, 6};
    static constexpr int kAccidentalOfClass[12] = {-1, 0, -1, 1, -1, -1, 2, -1, 3, -1, 4, -1};
    if (kLetterOfClass[pitchClass] >= 0) return staff().Command1[kLetterOfClass[pitchClass]];
    return staff().Command2[kAccidentalOfClass[pitchClass]];
  }
  // A real click through the main window, at a position's centre.
  void clickAt(FretCell cell) {
    // The bounds are in the geometry's units, so twipsPoint turns them into pixels of the board
    // picture. mapTo then moves the point into main-window coordinates, because the click goes to
    // the main window's handle and is routed to the board the way a real one is.
    const CellArea area = board().geometry().cellBounds(cell);
    const QPoint at =
        board().Picture1->mapTo(&program.mdi(), twipsPoint(area.centreX(), area.centreY()));
    QTest::mouseClick(program.mdi().windowHandle(), Qt::LeftButton, {}, at);
  }
  // The listener's signal is emitted as if the note had been played on an instrument; the string
  // is left unknown unless it is given.
  void play(int midi, std::optional<int> string = std::nullopt) {
    PlayedNote note;
    note.midi = midi;
    note.string = string;
    emit program.mdi().playListener()->notePlayed(note);
  }
  bool sounded(int midi) {
    const std::vector<std::uint32_t> sent = program.midi.sent();
    // A sent note-on is one packed word: status in the low byte, note in the next, and velocity 27
    // in the third. For note 60 that is 0x90 | 0x3C00 | 0x1B0000 = 0x1B3C90.
    return std::find(sent.begin(), sent.end(), 0x90u | (midi << 8) | (27u << 16)) != sent.end();
  }

  TestProgram program{"[TonewellSetup]\nSnd=0\nDevice=0\nSound=0\n"};
};

TEST_F(BoardStudies, NameThePositionIsAnsweredByButtonsKeysAndPlayedNotes) {
  // Triggering the menu action is enough to start the study and mark a position.
  program.mdi().namePositionAction()->trigger();
  EXPECT_EQ(program.mdi().Caption(), "Name The Position");
  ASSERT_TRUE(study().markedCell.has_value());

  // The board marks the position for the eye and the screen reader; the
  // staff shows no note, and all twelve buttons stay in view above the board.
  const FretCell marked = *study().markedCell;
  ASSERT_TRUE(board().Shape3->isVisible());
  const CellArea area = board().geometry().cellBounds(marked);
  const QPoint centre = twipsPoint(area.centreX(), area.centreY());
  EXPECT_TRUE(board().Shape3->geometry().contains(centre));
  // The picture's description opens with the position's name without the ", marked" ending, which
  // the keyboard's own name for the cell carries.
  EXPECT_TRUE(board().Picture1->accessibleDescription().startsWith(
      "Marked position: " + board().Keyboard->positionName(marked).remove(", marked")))
      << board().Picture1->accessibleDescription().toStdString();
  EXPECT_TRUE(board().Keyboard->positionName(marked).endsWith(", marked"));
  EXPECT_TRUE(staff().Shape1->isHidden());
  EXPECT_EQ(staff().accessibleDescription(), "No note");
  for (QPushButton* button : staff().Command2) EXPECT_TRUE(button->isVisible());
  EXPECT_EQ(staff().Height(), Form1::kFullHeight);
  // In Qt's stacking order the topmost sub-window comes last, so a larger index means the staff
  // lies above the score window.
  const QList<QMdiSubWindow*> stack = program.mdi().area()->subWindowList(QMdiArea::StackingOrder);
  ASSERT_TRUE(app().forms.isLoaded<Form5>()) << "the score window came with the board's close";
  EXPECT_GT(stack.indexOf(staff().subWindow()),
            stack.indexOf(app().forms.loaded<Form5>()->subWindow()))
      << "the staff's buttons lie over the score window that overlaps them";
  // Tops and heights are in twips, so the client area's pixel height is converted before the
  // comparison.
  EXPECT_GE(board().Top(), staff().Top() + staff().Height());
  EXPECT_LE(board().Top() + board().Height(), pxToTwips(program.mdi().area()->height()))
      << "the board stays in the client area";

  // A wrong name by click, then the right one.
  const int midi = midiOf(marked);
  // One semitone up is always another pitch class and so another button. The wrong answer leaves
  // the same cell marked, and the right one must move the mark.
  QTest::mouseClick(buttonFor(midi + 1), Qt::LeftButton);
  EXPECT_TRUE(tryAgainShown());
  EXPECT_EQ(study().markedCell, marked);
  QTest::mouseClick(buttonFor(midi), Qt::LeftButton);
  EXPECT_FALSE(tryAgainShown());
  ASSERT_NE(study().markedCell, marked);

  // By keyboard: the focused button pressed with Space.
  QApplication::setActiveWindow(&program.mdi());
  const FretCell second = *study().markedCell;
  QPushButton* button = buttonFor(midiOf(second));
  button->setFocus(Qt::TabFocusReason);
  QTest::keyClick(program.mdi().windowHandle(), Qt::Key_Space);
  ASSERT_NE(study().markedCell, second);

  // Played an octave up: the name is what counts.
  const FretCell third = *study().markedCell;
  // The same pitch class an octave higher still counts here, because only the name is judged.
  play(midiOf(third) + 12);
  EXPECT_NE(study().markedCell, third);
  EXPECT_TRUE(board().Shape3->geometry().contains(
      twipsPoint(board().geometry().cellBounds(*study().markedCell).centreX(),
                 board().geometry().cellBounds(*study().markedCell).centreY())))
      << "the mark follows";

  // Guess Notes again: the seven letters, the staff note back, the board shortened.
  program.mdi().guessNotesAction()->trigger();
  for (QPushButton* b : staff().Command2) EXPECT_FALSE(b->isVisible());
  EXPECT_FALSE(staff().Shape1->isHidden());
  EXPECT_EQ(staff().Height(), Form1::kShortHeight);
  EXPECT_FALSE(board().Shape3->isVisible());
}

TEST_F(BoardStudies, FindByEarSoundsTheNoteAndTakesAClickOrAPlayedNoteOfThatPitch) {
  program.mdi().findByEarAction()->trigger();
  EXPECT_EQ(program.mdi().Caption(), "Find By Ear");
  EXPECT_TRUE(staff().Shape1->isHidden()) << "no staff note";
  const int asked = study().earMidiNote;
  EXPECT_TRUE(sounded(asked));

  // An octave off is wrong (the open strings' octaves lie on the board);
  // then a click on the last position of the pitch is right.
  const std::vector<FretCell> cells = app().instrument.cellsOf(asked);
  ASSERT_FALSE(cells.empty());
  const std::vector<FretCell> octave =
      app().instrument.cellsOf(asked > 52 ? asked - 12 : asked + 12);
  ASSERT_FALSE(octave.empty());
  clickAt(octave.front());
  EXPECT_TRUE(tryAgainShown());
  EXPECT_EQ(study().earMidiNote, asked);
  // Clearing the record first means that sounded(next) sees only what the right answer sent.
  program.midi.clear();
  clickAt(cells.back());
  EXPECT_FALSE(tryAgainShown());
  const int next = study().earMidiNote;
  EXPECT_NE(next, asked);
  EXPECT_TRUE(sounded(next));

  // Unlike Name the Position, an octave off played on the instrument is wrong here, and only the
  // exact pitch moves on.
  play(next + 12);
  EXPECT_TRUE(tryAgainShown());
  play(next);
  EXPECT_FALSE(tryAgainShown());
  EXPECT_NE(study().earMidiNote, next);
}

// This test builds its own program so the ini can differ from the fixture's. The notice must be
// given, yet the mode still starts.
TEST(FindByEar, WithSoundOffTellsThatItsNotesAreNotHeard) {
  TestProgram program{"[TonewellSetup]\nSnd=1\n"};
  program.start();
  program.mdi().findByEarAction()->trigger();
  EXPECT_TRUE(program.mdi().noticeText().contains("turn the sound on"))
      << program.mdi().noticeText().toStdString();
  EXPECT_TRUE(program.study().findByEarMode) << "it starts all the same";
}

// The first program lives only inside the block, and the ini it wrote is carried over as the
// second program's starting text, so the choice is read back after a restart.
TEST(ExactPosition, TheChoiceIsKeptAndGuessNotesNamesTheStringOnTheStaff) {
  QString ini;
  {
    TestProgram program{"[TonewellSetup]\nSnd=1\n"};
    program.start();
    QAction* item = program.mdi().exactPositionAction();
    EXPECT_TRUE(item->isCheckable());
    EXPECT_FALSE(item->isChecked()) << "off by default";
    program.mdi().guessNotesAction()->trigger();
    Form1& staff = program.app().forms.get<Form1>();
    EXPECT_TRUE(staff.Label3->isHidden());
    item->trigger();
    EXPECT_TRUE(program.readIni().contains("ExactPosition=1"));
    ASSERT_TRUE(program.study().askedCell.has_value());
    const FretCell asked = *program.study().askedCell;
    EXPECT_EQ(staff.Label3->text(),
              "on the " + program.app().instrument.stringName(asked.row) + " string");
    EXPECT_TRUE(staff.Label3->isVisible());

    // A press elsewhere with the note's letter is wrong, at the asked place right.
    Form2& board = program.app().forms.get<Form2>();
    const int entry = program.study().shownEntry;
    const Instrument& guitar = program.app().instrument;
    const std::vector<FretCell> cells = guitar.positions();
    // The other position is the first one in the list that differs from the asked cell but has the
    // same note.
    const auto elsewhere = *std::find_if(cells.begin(), cells.end(), [&](FretCell cell) {
      return cell != asked && guitar.note(cell) == guitar.note(asked);
    });
    const CellArea other = board.geometry().cellBounds(elsewhere);
    // The press handler is called directly with the cell centre in the geometry's units, without
    // going through the Qt event route that clickAt takes.
    board.Picture1_MouseDown(1, 0, other.centreX(), other.centreY());
    // An unchanged entry means the study did not move on, and the visible Label1 is the try-again
    // text.
    EXPECT_EQ(program.study().shownEntry, entry);
    EXPECT_FALSE(staff.Label1->isHidden());
    const CellArea right = board.geometry().cellBounds(asked);
    board.Picture1_MouseDown(1, 0, right.centreX(), right.centreY());
    EXPECT_NE(program.study().shownEntry, entry);
    ini = program.readIni();
  }
  TestProgram again{ini};
  again.start();
  EXPECT_TRUE(again.mdi().exactPositionAction()->isChecked());
  EXPECT_TRUE(again.app().trainer.exactPosition());
  // The item is checkable, so triggering it again turns the choice off and writes 0.
  again.mdi().exactPositionAction()->trigger();
  EXPECT_TRUE(again.readIni().contains("ExactPosition=0"));
  EXPECT_FALSE(again.app().trainer.exactPosition());
}

}  // namespace
}  // namespace fretlark
