#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QWindow>

#include "core/instrument/instrument_settings.h"
#include "core/listening/listener.h"
#include "core/trainer/trainer.h"
#include "gui/app/main_window.h"
#include "gui/windowing/twips.h"
#include "gui/windows/fretboard/board_keyboard.h"
#include "gui/windows/fretboard/fretboard_window.h"
#include "gui/windows/instrument/instrument_window.h"
#include "gui/windows/staff/staff_window.h"
#include "support/test_program.h"

namespace fretlark {
namespace {

using testing::TestProgram;

constexpr const char* kSoundOff = "[TonewellSetup]\nSnd=1\n";

// A press at a position's centre as the board shows it.
void pressAt(Form2& board, FretCell cell) {
  const CellArea a = board.geometry().cellBounds(cell);
  board.Picture1_MouseDown(1, 0, a.centreX(), a.centreY());
}

TEST(InstrumentWindow, ChoosingByKeyboardKeepsTheInstrumentAndRedrawsTheBoard) {
  TestProgram program(kSoundOff);
  program.start();
  program.app().forms.get<Form2>();  // the board is open while the choice is made
  program.mdi().instrumentAction()->trigger();
  frmInstrument& window = program.app().forms.get<frmInstrument>();
  ASSERT_EQ(window.cboTuning->currentIndex(), 0);
  ASSERT_TRUE(window.cboTuning->hasFocus() || QApplication::focusWidget() == nullptr);
  // Down in the tuning list picks Drop D; the strings follow, disabled.
  QTest::keyClick(window.cboTuning, Qt::Key_Down);
  EXPECT_EQ(window.cboTuning->currentText(), presetName(Preset::DropD));
  EXPECT_EQ(window.lblMidi[5]->text(), "MIDI 38");
  EXPECT_FALSE(window.cboNote[5]->isEnabled());
  QTest::keyClick(&window, Qt::Key_Return);
  QApplication::processEvents();

  EXPECT_EQ(program.app().instrument, Instrument::fromPreset(Preset::DropD));
  EXPECT_EQ(readInstrument(program.app().settings), program.app().instrument);
  EXPECT_EQ(program.app().trainer.instrument(), program.app().instrument);
  Form2& board = program.app().forms.get<Form2>();
  EXPECT_EQ(board.Label1[5]->text(), " D");
  EXPECT_EQ(board.Strings.size(), 6u);

  // Again: a 7-string to the 22nd fret, left-handed.
  program.mdi().instrumentAction()->trigger();
  frmInstrument& again = program.app().forms.get<frmInstrument>();
  EXPECT_EQ(again.cboTuning->currentIndex(), static_cast<int>(Preset::DropD))
      << "opens on the one in use";
  again.cboTuning->setCurrentIndex(static_cast<int>(Preset::SevenString));
  EXPECT_EQ(again.spnStrings->value(), 7);
  again.spnFrets->setValue(22);
  again.chkLeftHanded->setChecked(true);
  again.cmdOK->click();
  QApplication::processEvents();
  Form2& seven = program.app().forms.get<Form2>();
  EXPECT_EQ(seven.Strings.size(), 7u);
  EXPECT_EQ(seven.Fret1.size(), 22u);
  EXPECT_EQ(seven.Label2.size(), 7u * 22u);
  // The board and the main window grew to hold it.
  EXPECT_GE(program.mdi().area()->width(), twipsToPx(seven.Width()));
  EXPECT_EQ(program.mdi().playListener()->range(), (NoteRange{35, 88}));
  EXPECT_EQ(program.mdi().playListener()->stringCount(), 7) << "a MIDI guitar's channels";

  // Cancel keeps the instrument in use.
  program.mdi().instrumentAction()->trigger();
  frmInstrument& cancelled = program.app().forms.get<frmInstrument>();
  cancelled.cboTuning->setCurrentIndex(static_cast<int>(Preset::Ukulele));
  QTest::keyClick(&cancelled, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(program.app().instrument.preset, Preset::SevenString);
  EXPECT_FALSE(program.app().forms.isLoaded<frmInstrument>());
}

TEST(InstrumentWindow, AnOwnTuningShowsEachStringsMidiNote) {
  TestProgram program(kSoundOff);
  program.start();
  program.mdi().instrumentAction()->trigger();
  frmInstrument& window = program.app().forms.get<frmInstrument>();
  window.cboTuning->setCurrentIndex(kPresetCount);  // Custom
  ASSERT_TRUE(window.cboNote[0]->isEnabled());
  window.spnStrings->setValue(5);
  EXPECT_FALSE(window.cboNote[5]->isVisibleTo(&window));
  window.cboNote[4]->setCurrentIndex(2);  // D
  window.spnOctave[4]->setValue(1);       // D1
  EXPECT_EQ(window.lblMidi[4]->text(), "MIDI 26");
  const Instrument chosen = window.chosen();
  EXPECT_EQ(chosen.preset, Preset::Custom);
  EXPECT_EQ(chosen.open, (std::vector<int>{64, 59, 55, 50, 26}));
  window.cmdOK->click();
  QApplication::processEvents();
  EXPECT_EQ(readInstrument(program.app().settings), chosen);
}

// The same position answers whether the board is drawn for the right hand or
// the left: a press, a key and the screen reader's words.
TEST(InstrumentBoard, LeftHandedAnswersAtTheMirroredPlace) {
  TestProgram program("[TonewellSetup]\nSnd=1\nTuning=9\nLeftHanded=1\n");
  program.start();
  Form2& board = program.app().forms.get<Form2>();
  ASSERT_EQ(board.Strings.size(), 7u);
  program.setup().setGuessMode(true);
  program.setup().setStaffNote(17);  // B3: any B answers
  // The open low B string stands at the right edge now.
  const CellArea open = board.geometry().cellBounds({0, 6});
  EXPECT_GT(open.left, board.geometry().boardWidth() / 2);
  pressAt(board, {0, 6});
  EXPECT_EQ(program.study().clickedNote, "B");
  EXPECT_TRUE(program.app().forms.get<Form1>().Label1->isHidden()) << "no Please Try Again";

  BoardKeyboard& keys = *board.Keyboard;
  keys.moveTo({3, 6});
  QApplication::setActiveWindow(&program.mdi());
  board.Picture1->setFocus(Qt::TabFocusReason);
  QTest::keyClick(program.mdi().windowHandle(), Qt::Key_Left);
  EXPECT_EQ(keys.current(), (FretCell{4, 6})) << "Left goes toward the body on the screen";
  QTest::keyClick(program.mdi().windowHandle(), Qt::Key_Right);
  QTest::keyClick(program.mdi().windowHandle(), Qt::Key_Right);
  EXPECT_EQ(keys.current(), (FretCell{2, 6}));
  EXPECT_EQ(keys.positionName({0, 6}), "low B string, open");
  EXPECT_EQ(keys.positionName({5, 5}), "low E string, fret 5");
  EXPECT_EQ(keys.positionName({0, 1}), "B string, open");
}

TEST(InstrumentBoard, ACapoTakesThePositionsBehindItOutOfTheStudies) {
  TestProgram program("[TonewellSetup]\nSnd=1\nCapo=5\n");
  program.start();
  Form2& board = program.app().forms.get<Form2>();
  program.setup().setGuessMode(true);
  program.setup().setStaffNote(21);  // E: the open low E is behind the capo
  program.setup().setClickedNote("");
  pressAt(board, {0, 5});
  EXPECT_EQ(program.study().clickedNote, "") << "no answer behind the capo";
  EXPECT_TRUE(board.marker(3, 5)->isHidden());
  pressAt(board, {7, 4});  // E on the A string, past the capo
  EXPECT_EQ(program.study().clickedNote, "E");
  // Every natural position from the capo on is a turn of the uncover run.
  EXPECT_EQ(program.app().trainer.turnsPerRun(),
            static_cast<int>(program.app().instrument.naturalPositions().size()));
  EXPECT_LT(program.app().trainer.turnsPerRun(), 48);
}

// An uncover run on a four-string bass asks each of its natural positions
// once: answered everywhere, every marker is gone and the next turn ends it.
TEST(InstrumentBoard, AnUncoverRunCoversTheInstrumentsNaturalPositions) {
  TestProgram program("[TonewellSetup]\nSnd=1\nTuning=11\n", 3);
  program.start();
  program.mdi().uncoverNotesAction()->trigger();
  ASSERT_EQ(program.app().trainer.turnsPerRun(), 32);
  const Instrument& bass = program.app().instrument;
  for (int turn = 1; turn <= 32; ++turn) {
    Form2& board = program.app().forms.get<Form2>();
    const QString letter = program.study().staffLetter;
    // A covered position of the turn's letter, as a player would find it.
    std::optional<FretCell> found;
    for (FretCell cell : bass.naturalPositions())
      if (bass.note(cell) == letter && !board.marker(cell.fret, cell.row)->isHidden()) found = cell;
    ASSERT_TRUE(found) << "turn " << turn << " letter " << letter.toStdString();
    if (turn == 32) program.platform.queueAnswer(kAnswerNo);  // the run is over
    pressAt(board, *found);
  }
  EXPECT_EQ(program.study().uncoverTurn, 33);
  EXPECT_EQ(program.mdi().Caption(), "UnCover The Notes");
}

}  // namespace
}  // namespace fretlark
