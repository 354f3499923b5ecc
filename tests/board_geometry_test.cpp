#include <gtest/gtest.h>

#include <set>

#include "core/instrument/instrument.h"
#include "gui/windows/fretboard/fretboard_geometry.h"

namespace fretlark {
namespace {

bool operator==(const LabelDesign& a, const LabelDesign& b) {
  return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height &&
         a.caption == b.caption && a.centred == b.centred;
}

// The standard guitar's board is the designed one, place for place.
TEST(BoardGeometry, StandardGuitarIsTheDesignedBoard) {
  const BoardGeometry g{Instrument{}};
  EXPECT_EQ(g.windowWidth(), 9885);
  EXPECT_EQ(g.windowHeight(), 2205);
  for (float x = -30; x <= 9800; x += 5)
    for (float y = -10; y <= 1935; y += 13)
      ASSERT_EQ(g.hitTest(x, y), hitTest(x, y)) << x << "," << y;
  ASSERT_EQ(g.labelCount(), kNoteLabelCount);
  for (int i = 0; i < kNoteLabelCount; ++i) EXPECT_TRUE(g.noteLabel(i) == noteLabelDesign(i)) << i;
  for (int row = 0; row < 6; ++row)
    EXPECT_TRUE(g.openStringLabel(row) == openStringLabelDesign(row)) << row;
  ASSERT_EQ(g.markers().size(), markerTable().size());
  for (std::size_t i = 0; i < g.markers().size(); ++i) {
    const MarkerPlace &a = g.markers()[i], &b = markerTable()[i];
    EXPECT_TRUE(a.cell == b.cell && a.left == b.left && a.top == b.top &&
                a.firstPosition == b.firstPosition)
        << i;
  }
  EXPECT_EQ(g.fretWires().size(), 12u);
  EXPECT_EQ(g.fretWires()[8].x1, 7425);
  EXPECT_EQ(g.fretCaptions().size(), 13u);
  EXPECT_EQ(g.inlayLefts(), (std::vector<double>{4140, 5655, 7095}));
}

// Another tuning of six strings keeps the designed places and names its own notes.
TEST(BoardGeometry, SixStringTuningKeepsThePlacesWithItsOwnNotes) {
  const BoardGeometry g{Instrument::fromPreset(Preset::DropD)};
  EXPECT_EQ(g.windowWidth(), 9885);
  EXPECT_EQ(g.openStringLabel(5).caption, " D");
  EXPECT_EQ(g.noteLabel(5).caption, " D#");  // fret 1 of the low string
  EXPECT_TRUE(g.noteLabel(5).centred);
  EXPECT_EQ(g.noteLabel(11).caption, " E");
  EXPECT_EQ(g.noteLabel(11).left, noteLabelDesign(11).left);
  // Every natural position has its marker, fret 2 of the low string among them.
  EXPECT_EQ(g.markers().size(), 48u);
  EXPECT_GE(g.markerOf({2, 5}), 0);
  EXPECT_EQ(g.markerOf({1, 5}), -1);
}

struct Shape {
  Preset preset;
  int frets;
};

void PrintTo(const Shape& s, std::ostream* os) {
  *os << static_cast<int>(s.preset) << "/" << s.frets;
}

class BoardShapes : public ::testing::TestWithParam<Shape> {};

// Every board fits a 1280 x 800 screen beside the main window's edges, and
// every position is found where it is drawn: its centre hits it, its label
// lies inside its area, and no two areas meet.
TEST_P(BoardShapes, FitsTheScreenAndFindsEveryPosition) {
  Instrument instrument = Instrument::fromPreset(GetParam().preset);
  instrument.frets = GetParam().frets;
  for (bool left : {false, true}) {
    instrument.leftHanded = left;
    const BoardGeometry g{instrument};
    EXPECT_LE(g.windowWidth() / 15, 1240);
    EXPECT_LE(g.windowHeight() / 15, 200);
    EXPECT_EQ(g.labelCount(), instrument.frets * instrument.stringCount());
    EXPECT_EQ(g.strings().size(), static_cast<std::size_t>(instrument.stringCount()));
    EXPECT_EQ(g.fretWires().size(), static_cast<std::size_t>(instrument.frets));
    std::set<std::pair<float, float>> centres;
    for (int fret = 0; fret <= instrument.frets; ++fret)
      for (int row = 0; row < instrument.stringCount(); ++row) {
        const FretCell cell{fret, row};
        const CellArea a = g.cellBounds(cell);
        ASSERT_LT(a.left, a.right);
        ASSERT_GE(a.left, 0);
        ASSERT_LE(a.right, g.boardWidth());
        ASSERT_LE(a.bottom, g.boardHeight());
        ASSERT_EQ(g.hitTest(a.centreX(), a.centreY()), cell) << fret << "," << row;
        // A bound shared with the next string belongs to the upper one.
        ASSERT_EQ(g.hitTest(a.right, a.bottom), cell) << fret << "," << row;
        centres.insert({a.centreX(), a.centreY()});
        if (fret > 0) {
          const LabelDesign label = g.noteLabel(g.labelIndex(cell));
          const double mid = label.left + label.width / 2;
          EXPECT_TRUE(mid > a.left && mid < a.right) << fret << "," << row;
          EXPECT_EQ(g.cellOfLabel(g.labelIndex(cell)), cell);
        }
        EXPECT_EQ(g.markerOf(cell) >= 0, instrument.isNatural(cell));
      }
    EXPECT_EQ(centres.size(),
              static_cast<std::size_t>(instrument.columnCount() * instrument.stringCount()));
    // The nut and the gaps between columns are no position.
    const CellArea open = g.cellBounds({0, 0}), first = g.cellBounds({1, 0});
    const float nut = left ? (first.right + open.left) / 2 : (open.right + first.left) / 2;
    EXPECT_EQ(g.hitTest(nut, open.centreY()), std::nullopt);
  }
}

INSTANTIATE_TEST_SUITE_P(StringsAndFrets, BoardShapes,
                         ::testing::Values(Shape{Preset::Bass4, 12}, Shape{Preset::Bass4, 24},
                                           Shape{Preset::Standard, 12}, Shape{Preset::Standard, 19},
                                           Shape{Preset::Standard, 22}, Shape{Preset::Bass6, 24},
                                           Shape{Preset::SevenString, 12},
                                           Shape{Preset::SevenString, 22},
                                           Shape{Preset::EightString, 19},
                                           Shape{Preset::EightString, 24},
                                           Shape{Preset::Ukulele, 19}));

// A left-handed board is the right-handed one in a mirror: a press at the
// mirrored place finds the same position, and everything drawn is mirrored.
TEST(BoardGeometry, LeftHandedIsTheMirrorImage) {
  for (int frets : {12, 22}) {
    Instrument right = Instrument::fromPreset(Preset::SevenString);
    if (frets == 12) right = Instrument{};
    right.frets = frets;
    Instrument left = right;
    left.leftHanded = true;
    const BoardGeometry r{right}, l{left};
    ASSERT_EQ(r.boardWidth(), l.boardWidth());
    const float w = static_cast<float>(r.boardWidth());
    for (float x = 0; x <= w; x += 7)
      for (float y = 0; y <= r.boardHeight(); y += 11)
        ASSERT_EQ(l.hitTest(w - x, y), r.hitTest(x, y)) << x << "," << y;
    for (int i = 0; i < r.labelCount(); ++i) {
      const LabelDesign a = r.noteLabel(i), b = l.noteLabel(i);
      EXPECT_EQ(b.left, w - a.left - a.width);
      EXPECT_EQ(b.caption, a.caption);
    }
    for (std::size_t i = 0; i < r.markers().size(); ++i)
      EXPECT_EQ(l.markers()[i].left, w - r.markers()[i].left - 240);
    EXPECT_EQ(l.nut().x1, w - r.nut().x1);
    EXPECT_EQ(l.fretWires()[3].x1, w - r.fretWires()[3].x1);
    EXPECT_EQ(l.openStringLabel(0).left, w - 0 - r.openStringLabel(0).width);
    EXPECT_GT(l.cellBounds({0, 0}).left, l.cellBounds({1, 0}).right)
        << "the open strings at the right";
  }
}

}  // namespace
}  // namespace fretlark
