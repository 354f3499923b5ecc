/*
 * Tests the stopwatch window, Form4. SetUp starts the test program and opens the window with
 * TimeTest_Click. ticks() moves the platform's clock on one second at a time and records the text
 * after each step. The tests cover the minutes-and-seconds text, which runs one tick behind the
 * counters, and what Start, Stop, Reset, Hide and Show do to a running count. The last test draws
 * each letter of the Reset caption alone and looks for its whole ink, in order, on the rendered
 * button.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTest>
#include <algorithm>
#include <optional>

#include "gui/windowing/twips.h"
#include "gui/windows/stopwatch/stopwatch_window.h"
#include "support/test_program.h"

// Readable failure messages.
static void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}

namespace fretlark {
namespace {

using testing::TestProgram;

class ProgressTimer : public ::testing::Test {
 protected:
  // Every test begins with the window loaded. watch() dereferences whatever loaded<Form4>()
  // returns, so after TimeTest2_Click a test calls TimeTest_Click again before it uses watch().
  void SetUp() override {
    program.start();
    TimeTest_Click(program.app().forms);
  }
  Form4& watch() { return *program.app().forms.loaded<Form4>(); }
  // The text after each of `ticks` one-second ticks.
  std::vector<QString> ticks(int count) {
    std::vector<QString> seen;
    for (int i = 0; i < count; ++i) {
      // Element i of the result is the text after i + 1 seconds of the fake clock, so a table
      // indexed by tick number subtracts one.
      program.platform.advance(1.0);
      seen.push_back(watch().Text1->text());
    }
    return seen;
  }

  TestProgram program;
};

// After tick n the text shows n - 1 seconds. Tick 61 shows "1:00" and tick 601 shows "10:00", with
// minutes unpadded and seconds always two digits. After 721 ticks the text reads "12:00" while the
// counters already hold 12 minutes and 1 second.
TEST_F(ProgressTimer, ShowsMinutesAndTwoSecondDigitsOneTickBehind) {
  ASSERT_EQ(watch().Text1->text(), QStringLiteral("0:00"));
  watch().Command1->click();
  const auto seen = ticks(721);
  struct Row {
    int tick;
    const char* text;
  };
  for (const Row& row :
       {Row{1, "0:00"}, Row{2, "0:01"}, Row{10, "0:09"}, Row{11, "0:10"}, Row{60, "0:59"},
        Row{61, "1:00"}, Row{62, "1:01"}, Row{120, "1:59"}, Row{601, "10:00"}, Row{721, "12:00"}})
    EXPECT_EQ(seen[row.tick - 1], QString::fromLatin1(row.text)) << "tick " << row.tick;
  EXPECT_EQ(watch().WatchMinutes, 12);
  EXPECT_EQ(watch().WatchSeconds, 1);
}

// The counters restart from zero at Reset. Ten ticks later the text has reached "0:09" and
// WatchSeconds holds 10, the same one-tick lag.
TEST_F(ProgressTimer, TenTicksFromAResetCountTen) {
  watch().Command1->click();
  ticks(75);
  watch().Command3->click();
  const auto seen = ticks(10);
  const std::vector<QString> expected{"0:00", "0:01", "0:02", "0:03", "0:04",
                                      "0:05", "0:06", "0:07", "0:08", "0:09"};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(watch().WatchSeconds, 10);
  EXPECT_EQ(watch().WatchMinutes, 0);
}

// Reset zeroes the text at once and leaves Timer1 enabled, so the next two ticks go on from zero.
TEST_F(ProgressTimer, ResetWhileRunningShowsZeroAtOnceAndKeepsRunning) {
  watch().Command1->click();
  ticks(7);
  watch().Command3->click();
  EXPECT_EQ(watch().Text1->text(), QStringLiteral("0:00"));
  EXPECT_TRUE(watch().Timer1->isEnabled());
  EXPECT_EQ(ticks(2), (std::vector<QString>{"0:00", "0:01"}));
}

// Five ticks leave the text at "0:04". Ten ticks while stopped change nothing, and the first tick
// after Start shows "0:05".
TEST_F(ProgressTimer, StopHoldsTheCountAndStartContinuesIt) {
  watch().Command1->click();
  ticks(5);
  watch().Command2->click();
  EXPECT_EQ(ticks(10).back(), QStringLiteral("0:04"));
  watch().Command1->click();
  EXPECT_EQ(ticks(1).back(), QStringLiteral("0:05"));
}

// Hiding unloads the form, so Show builds a new one: stopped, reading "0:00", at Top 500 and Left
// 400, with a sub-window of 1965 by 1365 twips.
TEST_F(ProgressTimer, HideDiscardsTheCountAndShowReturnsAFreshWindowAtItsPlace) {
  watch().Command1->click();
  ticks(20);
  TimeTest2_Click(program.app().forms);
  EXPECT_FALSE(program.app().forms.isLoaded<Form4>());
  program.platform.advance(3.0);  // nothing left to tick

  TimeTest_Click(program.app().forms);
  Form4& fresh = watch();
  EXPECT_TRUE(fresh.Visible());
  EXPECT_EQ(fresh.Top(), 500);
  EXPECT_EQ(fresh.Left(), 400);
  EXPECT_EQ(fresh.subWindow()->geometry(), twipsRect(400, 500, 1965, 1365));
  EXPECT_EQ(fresh.Text1->text(), QStringLiteral("0:00"));
  EXPECT_FALSE(fresh.Timer1->isEnabled());
  EXPECT_EQ(ticks(2).back(), QStringLiteral("0:00"));
}

// Show on a loaded window returns the same form and does not reset it: three ticks then one more
// read "0:03". A second Hide when nothing is loaded is harmless.
TEST_F(ProgressTimer, ShowWhileCountingLeavesItCountingAndHideWhenClosedDoesNothing) {
  watch().Command1->click();
  ticks(3);
  Form4* before = &watch();
  TimeTest_Click(program.app().forms);
  EXPECT_EQ(&watch(), before);
  EXPECT_EQ(ticks(1).back(), QStringLiteral("0:03"));

  TimeTest2_Click(program.app().forms);
  TimeTest2_Click(program.app().forms);
  EXPECT_FALSE(program.app().forms.isLoaded<Form4>());
}

TEST_F(ProgressTimer, TheTextCannotBeTypedOver) {
  QTest::keyClicks(watch().Text1, QStringLiteral("12"));
  QTest::keyClick(watch().Text1, Qt::Key_Backspace);
  EXPECT_EQ(watch().Text1->text(), QStringLiteral("0:00"));
}

// The dark pixels of one letter drawn alone in a font, as offsets from the
// top left of its ink, at a pixel ratio.
std::vector<QPoint> letterInk(const QFont& font, QColor colour, QChar letter, qreal ratio) {
  // The canvas is 60 by 60 logical pixels at the given ratio, so ink is collected in device
  // pixels. The letter's baseline is drawn at (20, 40).
  QImage image((QSize(60, 60) * ratio), QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(QPoint(20, 40), QString(letter));
  }
  std::vector<QPoint> ink;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) ink.emplace_back(x, y);
  // With no ink the empty list is returned, and findInk's all_of over an empty list matches the
  // first position it tries.
  if (ink.empty()) return ink;
  // corner takes the smallest x and the smallest y separately, so it need not be an ink pixel
  // itself. Subtracting it puts the ink's bounding box at (0, 0).
  QPoint corner = ink.front();
  for (const QPoint& p : ink)
    corner = QPoint(std::min(corner.x(), p.x()), std::min(corner.y(), p.y()));
  for (QPoint& p : ink) p -= corner;
  return ink;
}

// Where the whole ink of a letter shows dark in a picture, at the first place
// after `after` in reading order (rows first).
std::optional<QPoint> findInk(const QImage& shown, const std::vector<QPoint>& ink, QPoint after) {
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) {
      // Only positions strictly after `after` in row-major order are tried. Starting at (-1, -1)
      // allows every pixel.
      if (y < after.y() || (y == after.y() && x <= after.x())) continue;
      const bool whole = std::all_of(ink.begin(), ink.end(), [&](QPoint p) {
        const QPoint at(x + p.x(), y + p.y());
        // A pixel outside the picture counts as not dark, so the whole letter must fall inside it.
        return shown.rect().contains(at) && qGray(shown.pixel(at)) < 128;
      });
      if (whole) return QPoint(x, y);
    }
  return std::nullopt;
}

// The "Reset" button is tall and narrow: every letter of its caption shows
// whole on it, in reading order, at the normal scale and at twice that.
TEST_F(ProgressTimer, TheResetCaptionShowsWholeOnItsNarrowButton) {
  QPushButton& reset = *watch().Command3;
  ASSERT_EQ(reset.text(), QStringLiteral("Reset"));
  const QColor ink = reset.palette().color(QPalette::Active, QPalette::ButtonText);
  for (const qreal ratio : {1.0, 2.0}) {
    SCOPED_TRACE(ratio);
    // The picture has the button's size times the ratio in device pixels. Its device pixel ratio
    // makes render() draw at that scale, the same one letterInk uses.
    QImage shown(reset.size() * ratio, QImage::Format_RGB32);
    shown.setDevicePixelRatio(ratio);
    shown.fill(Qt::white);
    reset.render(&shown);
    QPoint after(-1, -1);
    for (const QChar letter : reset.text()) {
      const auto found = findInk(shown, letterInk(reset.font(), ink, letter, ratio), after);
      ASSERT_TRUE(found) << "no whole \"" << QString(letter).toStdString() << "\" on the button";
      // Each letter must be found after the corner of the one before it, which keeps "Reset" in
      // reading order.
      after = *found;
    }
  }
}

}  // namespace
}  // namespace fretlark
