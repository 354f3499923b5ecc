/*
 * Checks the drawn artwork by reading back pixels: cursor pictures at pixel ratios 1 and 2,
 * note-name cursors, the treble clef in boxes of several shapes, the sheet-music and about
 * pictures, and the font substitutions. Colour predicates sort pixels by loose thresholds that
 * allow for anti-aliasing, and anyPixel maps a logical rectangle onto device pixels so one
 * rectangle serves both ratios. A global environment creates the Qt application before any test
 * runs.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QPainter>
#include <functional>
#include <string>
#include <vector>

#include "gui/artwork/about_picture.h"
#include "gui/artwork/cursors.h"
#include "gui/artwork/font_substitutions.h"
#include "gui/artwork/sheet_music.h"
#include "gui/artwork/treble_clef.h"
#include "support/qt_app.h"

namespace {

using namespace fretlark::artwork;

// The pictures need the GUI application, made before the first test.
class GuiEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { fretlark::testing::qtApp(); }
};

// The initializer runs at static initialization, before the tests start; googletest takes
// ownership of the environment.
[[maybe_unused]] ::testing::Environment* const kGuiEnvironment =
    ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

// White demands full opacity, while the blue, red and dark tests accept alpha above 200 for
// softened edges.
bool isWhite(const QColor& c) {
  return c.alpha() == 255 && c.red() > 240 && c.green() > 240 && c.blue() > 240;
}
bool isBlue(const QColor& c) {
  return c.alpha() > 200 && c.blue() > 150 && c.red() < 80 && c.green() < 110;
}
bool isRed(const QColor& c) {
  return c.alpha() > 200 && c.red() > 170 && c.green() < 70 && c.blue() < 70;
}
// Channels within 8 of each other and red from 91 to 169: (128,128,128) passes, the window grey
// 0xC0 (192) does not.
bool isGrey(const QColor& c) {
  return c.alpha() == 255 && qAbs(c.red() - c.green()) < 8 && qAbs(c.green() - c.blue()) < 8 &&
         c.red() > 90 && c.red() < 170;
}
bool isDark(const QColor& c) {
  return c.alpha() > 200 && c.red() < 110 && c.green() < 110 && c.blue() < 110;
}

// Whether any device pixel inside the logical rectangle area satisfies test.
bool anyPixel(const QImage& image, const QRect& area, const std::function<bool(QColor)>& test) {
  // At ratio 2, QRect(6, 10, 9, 9) becomes device rectangle (12, 20, 18, 18), scanning x from 12
  // to 29.
  const qreal dpr = image.devicePixelRatio();
  const QRect device(qFloor(area.left() * dpr), qFloor(area.top() * dpr), qCeil(area.width() * dpr),
                     qCeil(area.height() * dpr));
  for (int y = device.top(); y <= device.bottom(); ++y) {
    for (int x = device.left(); x <= device.right(); ++x) {
      // Pixels outside the image are skipped, so rectangles may run off an edge.
      if (image.rect().contains(x, y) && test(image.pixelColor(x, y))) return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------------------------------------

struct CursorCase {
  CursorId id;
  QPoint hotSpot;
  qreal ratio;
};

class CursorTest : public ::testing::TestWithParam<CursorCase> {};

TEST_P(CursorTest, IsThirtyTwoPixelsSquareWithTransparentCornersAndItsHotSpot) {
  const CursorCase c = GetParam();
  const QImage image = cursorImage(c.id, c.ratio);
  ASSERT_FALSE(image.isNull());
  // 32 device pixels at ratio 1, 64 at ratio 2.
  const int side = qRound(32 * c.ratio);
  EXPECT_EQ(image.size(), QSize(side, side));
  EXPECT_DOUBLE_EQ(image.devicePixelRatio(), c.ratio);
  for (const QPoint corner :
       {QPoint(0, 0), QPoint(side - 1, 0), QPoint(0, side - 1), QPoint(side - 1, side - 1)}) {
    EXPECT_EQ(image.pixelColor(corner).alpha(), 0) << "corner " << corner.x() << "," << corner.y();
  }
  EXPECT_EQ(cursorHotSpot(c.id), c.hotSpot);

  const QPoint hot = c.hotSpot;
  if (c.id != CursorId::Plectrum) {
    // A blue letter on a white disc around the hot spot, and the disc's dark edge nine pixels to
    // the left of its centre, where it shows against a white window.
    const QRect centre(hot - QPoint(4, 4), QSize(9, 9));
    EXPECT_TRUE(anyPixel(image, centre, isWhite));
    EXPECT_TRUE(anyPixel(image, centre, isBlue));
    // A 1x1 logical rectangle, covering 2x2 device pixels at ratio 2.
    EXPECT_TRUE(anyPixel(image, QRect(hot.x() - 9, hot.y(), 1, 1), isDark));
  } else {
    // Logical coordinates; anyPixel scales them to 64x64 at ratio 2.
    const QRect whole(0, 0, 32, 32);
    EXPECT_TRUE(anyPixel(image, whole, isRed));
    EXPECT_TRUE(anyPixel(image, whole, isGrey));
    EXPECT_TRUE(anyPixel(image, whole, isWhite));
    EXPECT_TRUE(anyPixel(image, whole, isBlue));
    // The hot spot's pixel is on the pick itself, near its point.
    const QColor atHotSpot =
        image.pixelColor(qFloor((hot.x() + 0.5) * c.ratio), qFloor((hot.y() + 0.5) * c.ratio));
    EXPECT_GT(atHotSpot.alpha(), 200);
    EXPECT_GT(atHotSpot.red(), 100);
    EXPECT_LT(atHotSpot.green(), 80);
  }
}

std::vector<CursorCase> cursorCases() {
  const std::pair<CursorId, QPoint> spots[] = {
      {CursorId::LetterA, {10, 10}}, {CursorId::LetterB, {11, 10}}, {CursorId::LetterC, {12, 10}},
      {CursorId::LetterD, {11, 10}}, {CursorId::LetterE, {11, 10}}, {CursorId::LetterF, {10, 10}},
      {CursorId::LetterG, {10, 10}}, {CursorId::Plectrum, {3, 27}}};
  std::vector<CursorCase> cases;
  // Eight cursors at two ratios give sixteen cases.
  for (const qreal ratio : {1.0, 2.0}) {
    for (const auto& [id, hot] : spots) cases.push_back({id, hot, ratio});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(AllCursors, CursorTest, ::testing::ValuesIn(cursorCases()),
                         [](const ::testing::TestParamInfo<CursorCase>& info) {
                           // Names are built from the enum value and the rounded ratio, giving
                           // "AtRatio1" and "AtRatio2" variants of each cursor.
                           return "Cursor" + std::to_string(static_cast<int>(info.param.id)) +
                                  "AtRatio" + std::to_string(qRound(info.param.ratio));
                         });

TEST(Cursor, EachLetterHasItsOwnPicture) {
  const int first = static_cast<int>(CursorId::LetterA);
  const int last = static_cast<int>(CursorId::Plectrum);
  // Compares each pair once, at the default ratio, over every id from LetterA to Plectrum.
  for (int a = first; a <= last; ++a) {
    for (int b = a + 1; b <= last; ++b) {
      EXPECT_NE(cursorImage(CursorId(a)), cursorImage(CursorId(b))) << a << " and " << b;
    }
  }
}

// Names other than a letter (German H, solfège): the same disc, widened for
// the name, the name whole inside the picture and the hot spot on the disc.
TEST(Cursor, NoteNamesFitTheirDiscWithTheHotSpotOnIt) {
  // H is first in the list, so it sets the reference width that every longer name must exceed.
  int letterInk = 0;  // the one-letter name's, H
  for (const char16_t* name : {u"H", u"Do", u"R\u00E9", u"Sol", u"Sol#"}) {
    SCOPED_TRACE(QString::fromUtf16(name).toStdString());
    for (const qreal ratio : {1.0, 2.0}) {
      const QImage image = noteNameCursorImage(QString::fromUtf16(name), ratio);
      const int side = qRound(32 * ratio);
      ASSERT_EQ(image.size(), QSize(side, side));
      // Nothing drawn on the picture's edge: nothing cut off.
      for (int i = 0; i < side; ++i)
        for (const QPoint edge :
             {QPoint(i, 0), QPoint(i, side - 1), QPoint(0, i), QPoint(side - 1, i)})
          ASSERT_EQ(image.pixelColor(edge).alpha(), 0) << edge.x() << "," << edge.y();
      const QPoint hot = kNoteNameHotSpot;
      EXPECT_TRUE(anyPixel(image, QRect(hot - QPoint(4, 4), QSize(9, 9)), isWhite));
      EXPECT_TRUE(anyPixel(image, QRect(hot - QPoint(4, 4), QSize(9, 9)), isBlue));
      // The hot-spot pixel must be nearly opaque, so clicks land on the disc.
      EXPECT_GT(image.pixelColor(qFloor((hot.x() + 0.5) * ratio), qFloor((hot.y() + 0.5) * ratio))
                    .alpha(),
                200);
    }
    // A longer name takes more of the width than a letter.
    int left = 32, right = -1;
    const QImage image = noteNameCursorImage(QString::fromUtf16(name));
    // The blue ink's leftmost and rightmost columns are measured at ratio 1 over the 32x32
    // picture.
    for (int x = 0; x < 32; ++x)
      for (int y = 0; y < 32; ++y)
        if (isBlue(image.pixelColor(x, y))) left = std::min(left, x), right = std::max(right, x);
    if (letterInk == 0)
      letterInk = right - left;
    else
      EXPECT_GT(right - left, letterInk);
  }
}

TEST(Cursor, LoadsAPictureCursorForKnownIdsAndTheArrowOtherwise) {
  const QCursor letter = loadCursor(CursorId::LetterE);
  EXPECT_EQ(letter.shape(), Qt::BitmapCursor);
  EXPECT_EQ(letter.hotSpot(), QPoint(11, 10));
  EXPECT_EQ(letter.pixmap().deviceIndependentSize(), QSizeF(32, 32));

  const QCursor pick = loadCursor(CursorId::Plectrum);
  EXPECT_EQ(pick.shape(), Qt::BitmapCursor);
  EXPECT_EQ(pick.hotSpot(), QPoint(3, 27));

  // Ids with no picture fall back to the arrow shape and a null image.
  for (const int unknown : {0, 100, 109, 400}) {
    EXPECT_EQ(loadCursor(CursorId(unknown)).shape(), Qt::ArrowCursor) << unknown;
    EXPECT_TRUE(cursorImage(CursorId(unknown)).isNull()) << unknown;
  }
}

// ---------------------------------------------------------------------------------------------

class TrebleClefTest : public ::testing::TestWithParam<QRect> {};

// The ink of the clef reaches the top and bottom rows of its box, never leaves it, and is centred
// across (or fills the width when the box is too narrow for the glyph's proportions).
TEST_P(TrebleClefTest, FillsTheBoxHeightAndStaysInside) {
  const QRect box = GetParam();
  // The canvas is larger than every box, so ink spilling outside a box would be seen.
  QImage image(200, 160, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  {
    QPainter p(&image);
    p.setPen(Qt::black);
    drawTrebleClef(p, QRectF(box));
  }
  QRect ink;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // Pixels with red below 200 count as ink; uniting 1x1 rectangles gives the ink's bounding
      // box.
      if (image.pixelColor(x, y).red() < 200) ink |= QRect(x, y, 1, 1);
    }
  }
  ASSERT_FALSE(ink.isNull()) << "no music font with the treble clef was found";
  EXPECT_TRUE(box.contains(ink)) << "ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x"
                                 << ink.height();
  // One pixel of slack at top and bottom for anti-aliasing.
  EXPECT_LE(ink.top(), box.top() + 1);
  EXPECT_GE(ink.bottom(), box.bottom() - 1);
  const bool fillsWidth = ink.left() <= box.left() + 1 && ink.right() >= box.right() - 1;
  // Compares doubled centres as sums of edges: for the box 10..169 the sum is 179, and the ink's
  // sum must lie within 3, i.e. centres within 1.5 pixels.
  const bool centred = qAbs((ink.left() + ink.right()) - (box.left() + box.right())) <= 3;
  EXPECT_TRUE(fillsWidth || centred);
}

INSTANTIATE_TEST_SUITE_P(Boxes, TrebleClefTest,
                         ::testing::Values(QRect(32, 10, 42, 103),  // the staff window's box
                                           QRect(10, 20, 160, 60),  // wide: centred
                                           QRect(60, 5, 8, 140)),   // narrow: squeezed across
                         [](const ::testing::TestParamInfo<QRect>& info) {
                           const QRect& r = info.param;
                           // Gives case names such as "42x103".
                           return std::to_string(r.width()) + "x" + std::to_string(r.height());
                         });

// ---------------------------------------------------------------------------------------------

TEST(Pictures, HaveTheirSizesAtEachPixelRatio) {
  for (const qreal ratio : {1.0, 2.0}) {
    const QPixmap sheet = sheetMusicPicture(ratio);
    // At ratio 2, 692x413 becomes 1384x826 device pixels.
    EXPECT_EQ(sheet.size(), (QSizeF(692, 413) * ratio).toSize());
    EXPECT_EQ(sheet.deviceIndependentSize(), QSizeF(692, 413));
    const QPixmap about = aboutPicture(ratio);
    EXPECT_EQ(about.size(), (QSizeF(401, 372) * ratio).toSize());
    EXPECT_EQ(about.deviceIndependentSize(), QSizeF(401, 372));
  }
}

TEST(Pictures, SheetMusicIsAPageOfStavesOnTheWindowGrey) {
  const QImage sheet = sheetMusicPicture().toImage();
  EXPECT_EQ(sheet, sheetMusicPicture().toImage()) << "the picture must not change between draws";
  // The main window draws it on a worker thread, as an image: the same pixels.
  EXPECT_EQ(sheetMusicImage().convertToFormat(sheet.format()), sheet);
  EXPECT_EQ(sheetMusicImage(2.0).convertToFormat(sheet.format()), sheetMusicPicture(2.0).toImage());
  EXPECT_EQ(sheet.pixelColor(1, 1), QColor(0xC0, 0xC0, 0xC0));
  EXPECT_EQ(sheet.pixelColor(690, 411), QColor(0xC0, 0xC0, 0xC0));
  EXPECT_GT(sheet.pixelColor(30, 398).value(), 240) << "the page is light";
  // Below the heading, a column near the right edge of the page, past the last notes, crosses
  // three systems of a five-line staff over a six-line tablature.
  int lines = 0;
  bool inLine = false;
  // Counts each dark run once at its first row, so a line several pixels thick counts as one;
  // three systems of 5 + 6 lines give 33.
  for (int y = 60; y < sheet.height(); ++y) {
    const bool dark = isDark(sheet.pixelColor(644, y));
    if (dark && !inLine) ++lines;
    inLine = dark;
  }
  EXPECT_EQ(lines, 3 * (5 + 6));
}

TEST(Pictures, AboutTextFitsInsideTheMargins) {
  for (const qreal ratio : {1.0, 2.0}) {
    const QImage about = aboutPicture(ratio).toImage();
    const QColor ground = about.pixelColor(0, 0);
    // The ground is whatever colour the top-left pixel has.
    const auto notGround = [&](QColor c) { return c != ground; };
    // Nothing but ground along the edges and in the strip under the text.
    EXPECT_FALSE(anyPixel(about, QRect(0, 0, 401, 6), notGround)) << ratio;
    EXPECT_FALSE(anyPixel(about, QRect(0, 0, 6, 372), notGround)) << ratio;
    EXPECT_FALSE(anyPixel(about, QRect(395, 0, 6, 372), notGround)) << ratio;
    EXPECT_FALSE(anyPixel(about, QRect(0, 358, 401, 14), notGround)) << ratio;
    // Side margins 16 pixels wide from y = 102 down, wider than the 6-pixel edge strips above.
    EXPECT_FALSE(anyPixel(about, QRect(0, 102, 16, 270), notGround)) << ratio;
    EXPECT_FALSE(anyPixel(about, QRect(385, 102, 16, 270), notGround)) << ratio;
    // The title in white on the header, and text filling most of the body.
    EXPECT_TRUE(anyPixel(about, QRect(20, 20, 180, 40), isWhite)) << ratio;
    EXPECT_TRUE(anyPixel(about, QRect(20, 112, 361, 48), isDark)) << ratio;
    EXPECT_TRUE(anyPixel(about, QRect(20, 300, 361, 56), isDark)) << ratio;
  }
}

// ---------------------------------------------------------------------------------------------

class FontSubstitutionTest : public ::testing::TestWithParam<std::pair<const char*, const char*>> {
};

TEST_P(FontSubstitutionTest, OldDesktopFontsResolveToDebianFonts) {
  const auto [designed, installed] = GetParam();
  // Each case installs the substitutions itself, so it does not depend on another case having run
  // first.
  installFontSubstitutions();
  EXPECT_TRUE(QFont::substitutes(designed).contains(installed, Qt::CaseInsensitive));
  // QFontInfo reports the family actually resolved, so this also needs the installed font to be
  // present.
  EXPECT_EQ(QFontInfo(QFont(designed, 12)).family(), installed);
}

INSTANTIATE_TEST_SUITE_P(DesignFonts, FontSubstitutionTest,
                         ::testing::Values(std::pair{"MS Sans Serif", "Liberation Sans"},
                                           std::pair{"MS Serif", "Liberation Serif"},
                                           std::pair{"Times New Roman", "Liberation Serif"}),
                         [](const auto& info) {
                           std::string name = info.param.first;
                           // googletest names allow only letters, digits and underscores; "MS Sans
                           // Serif" becomes "MSSansSerif".
                           std::erase(name, ' ');
                           return name;
                         });

}  // namespace
