/*
 * Tests the fretboard display commands on a started TestProgram: sharps, flats, naturals and
 * hiding the board. The fixture reads the board's state through Form2: Label2 holds the 72 note
 * labels, Label1 the open-string labels and Shape2 the markers. The scripted platform's clock
 * measures the pause during which the board is closed, and its duringNextPause hook either looks
 * at the board inside that pause or runs a second command there. Assertions also cover the window
 * caption, sharpsMode, and the study flags, which must survive every display command.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/instrument/fretboard_model.h"
#include "gui/app/main_window.h"
#include "gui/windows/fretboard/display_commands.h"
#include "gui/windows/fretboard/fretboard_geometry.h"
#include "gui/windows/fretboard/fretboard_window.h"
#include "support/test_program.h"

// Readable failure messages for the note names.
inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}

namespace fretlark {
namespace {

using testing::TestProgram;

class DisplayModes : public ::testing::Test {
 protected:
  void SetUp() override { program.start(); }
  Application& app() { return program.app(); }
  Form2& board() { return app().forms.get<Form2>(); }

  std::set<int> hiddenNoteLabels() {
    std::set<int> hidden;
    // Indices 0 to 71 cover all 72 note labels. The result is a set, so it can be compared exactly
    // with a list of expected indices.
    for (int i = 0; i < 72; ++i)
      if (board().Label2[i]->isHidden()) hidden.insert(i);
    return hidden;
  }
  void expectOpenStringsShownAndNoMarker() {
    for (auto* label : board().Label1) EXPECT_FALSE(label->isHidden());
    for (auto* marker : board().Shape2) EXPECT_TRUE(marker->isHidden());
  }
  // The natural labels keep their designed captions in every mode.
  void expectNaturalCaptionsAsDesigned() {
    for (int i = 0; i < 72; ++i) {
      // cellOfIndex turns a label index into its fret and row. Only natural cells are compared,
      // because accidental captions change between sharps and flats.
      const FretCell cell = cellOfIndex(i);
      if (isNaturalCell(cell.fret, cell.row))
        EXPECT_EQ(board().Label2[i]->text(), noteLabelDesign(i).caption) << i;
    }
  }

  // The settings text is handed over before SetUp starts the program.
  TestProgram program{"[TonewellSetup]\nSnd=1\n"};
};

TEST_F(DisplayModes, SharpsThenFlatsCloseTheBoardForASecondAndAHalfAndRenameTheAccidentals) {
  // Checking that the board starts unloaded lets the test see that the command itself loads it.
  ASSERT_FALSE(app().forms.isLoaded<Form2>());
  // It starts true, so a pause that never calls the hook still fails the check below.
  bool loadedDuringPause = true;
  program.platform.duringNextPause([&] { loadedDuringPause = app().forms.isLoaded<Form2>(); });
  double start = program.platform.now();
  app().fretboardDisplay.showSharps();
  EXPECT_FALSE(loadedDuringPause) << "the board is closed during the pause";
  // The time is read from the platform's scripted clock. The bounds 1.5 and 1.6 allow a pause of
  // one and a half seconds but not a second pause.
  EXPECT_GE(program.platform.now() - start, 1.5);
  EXPECT_LT(program.platform.now() - start, 1.6);
  EXPECT_TRUE(board().Visible());
  EXPECT_TRUE(hiddenNoteLabels().empty());
  expectOpenStringsShownAndNoMarker();
  // Label 2 reads "G#" here and "Ab" after showFlats below: the same cell named in both modes.
  EXPECT_EQ(board().Label2[2]->text(), "G#");
  EXPECT_EQ(board().Label2[65]->text(), "D#");
  EXPECT_EQ(board().Label2[32]->text(), "C#");
  EXPECT_TRUE(app().fretboardDisplay.sharpsMode());
  EXPECT_EQ(program.mdi().Caption(), "Fret Board With Sharps");
  expectNaturalCaptionsAsDesigned();

  program.platform.duringNextPause([&] { loadedDuringPause = app().forms.isLoaded<Form2>(); });
  start = program.platform.now();
  app().fretboardDisplay.showFlats();
  EXPECT_FALSE(loadedDuringPause);
  EXPECT_GE(program.platform.now() - start, 1.5);
  EXPECT_TRUE(hiddenNoteLabels().empty());
  expectOpenStringsShownAndNoMarker();
  EXPECT_EQ(board().Label2[2]->text(), "Ab");
  EXPECT_EQ(board().Label2[7]->text(), "Db");
  EXPECT_EQ(board().Label2[65]->text(), "Eb");
  EXPECT_FALSE(app().fretboardDisplay.sharpsMode());
  EXPECT_EQ(program.mdi().Caption(), "Fret Board With Flats");
  expectNaturalCaptionsAsDesigned();
}

TEST_F(DisplayModes, MajorNotesHidesExactlyTheThirtyAccidentals) {
  app().fretboardDisplay.showFlats();
  app().fretboardDisplay.showNaturals();
  // Thirty indices are listed; the size check in the pause test relies on the same count.
  const std::set<int> accidentals{2,  3,  4,  6,  7,  11, 14, 18, 19, 21, 22, 23, 30, 32, 33,
                                  34, 35, 37, 44, 45, 48, 49, 52, 53, 60, 61, 62, 63, 64, 65};
  EXPECT_EQ(hiddenNoteLabels(), accidentals);
  expectOpenStringsShownAndNoMarker();
  EXPECT_EQ(program.mdi().Caption(), "Major Notes");
  EXPECT_FALSE(app().fretboardDisplay.sharpsMode()) << "left as the flats command set it";
  // The leading blank marks the designed caption. The naturals command reloads the board, which
  // drops the "Ab" that showFlats set.
  EXPECT_EQ(board().Label2[2]->text(), " G#") << "the reload brings the designed captions back";
  expectNaturalCaptionsAsDesigned();
  EXPECT_TRUE(board().Visible());
}

TEST_F(DisplayModes, HidingTheBoardLeavesTheRunningStudyAndTheCaption) {
  program.setup().setGuessMode(true);
  app().fretboardDisplay.setSharpsMode(true);
  program.mdi().setCaption("Guess The Notes");
  // This only gets the form loaded, so that hideFretboard has a board to close.
  board();
  app().fretboardDisplay.hideFretboard();
  EXPECT_FALSE(app().forms.isLoaded<Form2>());
  EXPECT_TRUE(app().trainer.state().guessMode);
  EXPECT_FALSE(app().trainer.state().uncoverMode);
  EXPECT_TRUE(app().fretboardDisplay.sharpsMode());
  EXPECT_EQ(program.mdi().Caption(), "Guess The Notes");

  // The display commands leave the study flags alone too.
  program.setup().setUncoverMode(true);
  app().fretboardDisplay.showNaturals();
  app().fretboardDisplay.showSharps();
  EXPECT_TRUE(app().trainer.state().guessMode);
  EXPECT_TRUE(app().trainer.state().uncoverMode);
}

TEST_F(DisplayModes, ACommandChosenDuringThePauseRunsInsideItAndTheFirstOneShowsLast) {
  bool closedWhenChosen = false;
  program.platform.duringNextPause([&] {
    // Flats, chosen while "Show Major Note Names" waits with the board closed.
    closedWhenChosen = !app().forms.isLoaded<Form2>();
    // This runs while the outer command is paused with the board closed.
    app().fretboardDisplay.showFlats();
  });
  const double start = program.platform.now();
  app().fretboardDisplay.showNaturals();

  // The inner command ran in full: its pause, its flags and its names.
  EXPECT_TRUE(closedWhenChosen);
  EXPECT_FALSE(app().fretboardDisplay.sharpsMode());
  // "Db" remains from the inner flats command, which shows that the outer command did not reload
  // the board afterwards.
  EXPECT_EQ(board().Label2[7]->text(), "Db") << "no reload after the inner command";
  // The outer pause ended as the inner one returned: one pause and a bit, not two.
  EXPECT_GE(program.platform.now() - start, 1.5);
  // Two full pauses would take 3.0 seconds, so staying under 2.0 shows that the outer pause ended
  // when the inner one did.
  EXPECT_LT(program.platform.now() - start, 2.0);
  // The outer command's display is the one on screen.
  EXPECT_EQ(program.mdi().Caption(), "Major Notes");
  // Thirty hidden labels is the naturals display, so the outer command was applied last.
  EXPECT_EQ(hiddenNoteLabels().size(), 30u);
  EXPECT_TRUE(board().Label2[7]->isHidden());
  expectOpenStringsShownAndNoMarker();
}

}  // namespace
}  // namespace fretlark
