#include <gtest/gtest.h>

#include <QImage>
#include <QMdiSubWindow>

#include "core/instrument/fretboard_model.h"
#include "gui/app/main_window.h"
#include "gui/artwork/cursors.h"
#include "gui/windowing/twips.h"
#include "gui/windows/fretboard/display_commands.h"
#include "gui/windows/fretboard/fretboard_geometry.h"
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

const QColor kBlue(0, 0, 255);
const QColor kBoard(255, 224, 192);
const QColor kDarkRed(128, 0, 0);

QColor pixelAt(const QImage& image, double xTwips, double yTwips) {
  return image.pixelColor(twipsToPx(xTwips), twipsToPx(yTwips));
}

class FretboardWindow : public ::testing::Test {
 protected:
  void SetUp() override { program.start(); }
  Application& app() { return program.app(); }
  Form2& open() { return app().forms.get<Form2>(); }

  // The look right after opening: every marker shown at its place and drawn
  // blue, no name label shown, designed captions, the arrow pointer.
  void expectFreshLook(Form2& board) {
    ASSERT_EQ(board.Shape2.size(), 48u);
    const QImage image = board.Picture1->grab().toImage();
    for (const MarkerPlace& place : markerTable()) {
      SCOPED_TRACE(::testing::Message() << "marker " << place.cell.fret << "/" << place.cell.row);
      ShapeItem* marker = board.marker(place.cell.fret, place.cell.row);
      ASSERT_NE(marker, nullptr);
      EXPECT_FALSE(marker->isHidden());
      EXPECT_EQ(marker->leftTwips(), place.left);
      EXPECT_EQ(marker->topTwips(), place.top);
      EXPECT_EQ(pixelAt(image, place.left + 120, place.top + 112), kBlue);
    }
    for (auto* label : board.Label2) EXPECT_TRUE(label->isHidden()) << label->text().toStdString();
    for (auto* label : board.Label1) EXPECT_TRUE(label->isHidden()) << label->text().toStdString();
    EXPECT_EQ(board.Label2[2]->text(), " G#");
    EXPECT_FALSE(board.testAttribute(Qt::WA_SetCursor))
        << "no cursor picture until a study sets one";
    EXPECT_EQ(board.cursor().shape(), Qt::ArrowCursor);
  }

  TestProgram program{"[TonewellSetup]\nSnd=1\n"};
};

TEST_F(FretboardWindow, OpensWithEveryMarkerAndNoNameWhateverWasShownBefore) {
  expectFreshLook(open());

  // Names shown, a study's pointer set, then closed and opened again.
  app().fretboardDisplay.showFlats();
  Form2& shown = open();
  shown.setPointer(artwork::loadCursor(artwork::CursorId::Plectrum));
  ASSERT_FALSE(shown.Label2[2]->isHidden());
  ASSERT_EQ(shown.Label2[2]->text(), "Ab");
  app().fretboardDisplay.hideFretboard();
  ASSERT_FALSE(app().forms.isLoaded<Form2>());
  expectFreshLook(open());

  // A marker uncovered, then the re-show sequence.
  open().marker(7, 4)->hide();
  open().Label2[40]->show();
  open().setPointer(artwork::loadCursor(artwork::CursorId::LetterA));
  app().fretboardDisplay.reshowFretboard();
  expectFreshLook(open());
}

TEST_F(FretboardWindow, DrawsTheDesignedLayout) {
  Form2& board = open();
  EXPECT_EQ(board.Width(), 9885);
  EXPECT_EQ(board.Height(), 2205);
  EXPECT_EQ(board.subWindow()->size(), QSize(twipsToPx(9885), twipsToPx(2205)));
  EXPECT_EQ(board.Picture1->geometry(), twipsRect(45, 180, 9750, 1935));

  // Labels off the grid, and alignment by kind of note.
  EXPECT_EQ(board.Label2[32]->leftTwips(), 4725);
  EXPECT_EQ(board.Label2[32]->topTwips(), 675);
  EXPECT_EQ(board.Label2[32]->text(), "C#");
  EXPECT_EQ(board.Label2[56]->topTwips(), 690);
  EXPECT_EQ(board.Label2[57]->topTwips(), 960);
  EXPECT_EQ(board.Label2[31]->topTwips(), 405);
  EXPECT_EQ(board.Label2[0]->text(), " F");
  EXPECT_TRUE(board.Label2[0]->alignment() & Qt::AlignLeft);
  EXPECT_TRUE(board.Label2[1]->alignment() & Qt::AlignLeft);
  EXPECT_TRUE(board.Label2[2]->alignment() & Qt::AlignHCenter);
  EXPECT_TRUE(board.Label1[0]->alignment() & Qt::AlignHCenter);
  EXPECT_EQ(board.Label2[0]->font().pointSizeF(), 9.75);
  EXPECT_TRUE(board.Label2[0]->font().bold());
  EXPECT_EQ(board.Label3[9]->text(), "Nut");
  EXPECT_EQ(board.Label3[0]->text(), "1st Fret");
  EXPECT_EQ(board.Label3[12]->leftTwips(), 9480);

  // Colours: the window, the board, the strings, the nut, a fret wire, an
  // inlay dot in the strip above the board.
  const QImage window = board.grab().toImage();
  EXPECT_EQ(pixelAt(window, 15, 1000), kDarkRed);    // left margin
  EXPECT_EQ(pixelAt(window, 9840, 1000), kDarkRed);  // right margin
  EXPECT_EQ(pixelAt(window, 45 + 3000, 180 + 400), kBoard);
  EXPECT_EQ(pixelAt(window, 45 + 3000, 180 + 1070), Qt::black);  // D string
  EXPECT_EQ(pixelAt(window, 45 + 420, 180 + 900), Qt::black);    // nut
  EXPECT_EQ(pixelAt(window, 45 + 5260, 180 + 900), Qt::black);   // fret wire 6
  EXPECT_EQ(pixelAt(window, 5655 + 75, 97), Qt::white);          // inlay dot over fret 7

  // The names, once shown, are opaque and cover the strings under them.
  app().fretboardDisplay.showSharps();
  const QImage named = open().Picture1->grab().toImage();
  EXPECT_EQ(pixelAt(named, 660 + 360, 135 + 120), kBoard) << "label 0 over the high E string";
}

TEST(FretboardPlacement, StandsCentredJustBelowTheShortenedStaffWindow) {
  // The staff window is placed by the main window's outer size at start-up,
  // frame included. Without a frame that size is too small for the staff
  // window's rule, which keeps it at the client area's top: the board keeps
  // its place just below the staff window then.
  const struct {
    double outerHeight, staffTop, boardTop;
  } cases[] = {{6900, 90, 3797.5}, {6300, 0, 3707.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.outerHeight);
    TestProgram program("[TonewellSetup]\nSnd=1\n");
    program.mdi().show();
    program.mdi().setOuterSizeTwips(10080, c.outerHeight);
    program.start();
    ASSERT_EQ(program.mdi().Width(), 10080);
    ASSERT_EQ(program.mdi().Height(), c.outerHeight);

    Form2& board = program.app().forms.get<Form2>();
    EXPECT_DOUBLE_EQ(board.Left(), 12.5);
    EXPECT_DOUBLE_EQ(board.Top(), c.boardTop);
    Form1& staff = program.app().forms.get<Form1>();
    EXPECT_DOUBLE_EQ(staff.Top(), c.staffTop);
    EXPECT_EQ(staff.Height(), 3700);
    EXPECT_DOUBLE_EQ(board.Top() - (staff.Top() + staff.Height()), 7.5);
    EXPECT_DOUBLE_EQ(board.Left() + board.Width() / 2, staff.Left() + staff.Width() / 2);
    // The answer buttons lie below the staff window's lower edge.
    EXPECT_GE(staff.Command1[0]->geometry().top(), staff.subWindow()->height());
  }
}

TEST_F(FretboardWindow, ClosingGivesTheStaffWindowItsButtonsBackAndOpensTheScoreWindow) {
  Form1& staff = app().forms.get<Form1>();
  open();
  staff.Label2->show();
  ASSERT_EQ(staff.Height(), 3700);
  ASSERT_FALSE(app().forms.isLoaded<Form5>());

  app().fretboardDisplay.hideFretboard();
  EXPECT_EQ(staff.Height(), 4350);
  EXPECT_LT(staff.Command1[6]->geometry().bottom(), staff.subWindow()->height());
  EXPECT_TRUE(staff.Label2->isHidden());
  ASSERT_TRUE(app().forms.isLoaded<Form5>()) << "the first close opens the score window";
  EXPECT_TRUE(app().forms.loaded<Form5>()->isEnabled());
  EXPECT_TRUE(app().forms.loaded<Form5>()->Visible());
}

TEST_F(FretboardWindow, ClosingDuringShutDownOpensNoOtherWindow) {
  Form1& staff = app().forms.get<Form1>();
  open();
  app().forms.setShuttingDown(true);
  app().forms.unload<Form2>();
  EXPECT_FALSE(app().forms.isLoaded<Form5>());
  EXPECT_EQ(staff.Height(), 4350);

  // The staff window's own close takes the fretboard with it.
  open();
  app().forms.unload<Form1>();
  EXPECT_FALSE(app().forms.isLoaded<Form2>());
  EXPECT_FALSE(app().forms.isLoaded<Form1>());
  EXPECT_FALSE(app().forms.isLoaded<Form5>());
}

}  // namespace
}  // namespace fretlark
