/*
 * Tests NoticeBar, a child widget that shows a posted message along the bottom of a given client
 * rectangle and hides it after a while or on a click. ScriptedPlatform's advance moves its clock
 * forward, so the timeout is tested without waiting in real time.
 */
#include "gui/windowing/notice_bar.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include "support/qt_app.h"
#include "testing/scripted_platform.h"

namespace fretlark {
namespace {

class NoticeBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(600, 400);
    window.show();
  }
  QApplication& app = testing::qtApp();  // first: the widgets need it
  ScriptedPlatform platform;
  QWidget window;
  const QRect client{0, 20, 600, 380};  // below a menu bar
  // The bar is owned by window as its Qt parent, so the fixture never deletes it; it is built
  // after app and platform because members initialise in declaration order.
  NoticeBar* bar = new NoticeBar(&window, platform);
};

TEST_F(NoticeBarTest, ShowsAlongTheBottomOfTheClientAreaForAWhileEachTime) {
  bar->post(QStringLiteral("The answers were exported."), client);
  EXPECT_EQ(bar->shownText(), "The answers were exported.");
  EXPECT_TRUE(client.contains(bar->geometry())) << "inside the client area";
  EXPECT_NEAR(bar->geometry().bottom(), client.bottom() - 8, 1) << "along its bottom";
  EXPECT_GT(bar->geometry().width(), client.width() * 9 / 10);

  // Posting again at 10 s restarts the timeout: the second notice still shows 10 s later and is
  // gone 2.5 s after that, so the while lies between 10 and 12.5 s.
  platform.advance(10);
  bar->post(QStringLiteral("A second notice"), client);
  platform.advance(10);
  EXPECT_EQ(bar->shownText(), "A second notice") << "a new notice has the whole while again";
  platform.advance(2.5);
  EXPECT_TRUE(bar->shownText().isEmpty()) << "gone after a while";
}

TEST_F(NoticeBarTest, GoesWithAClickOnIt) {
  bar->post(QStringLiteral("A notice"), client);
  QTest::mouseClick(bar, Qt::LeftButton);
  EXPECT_TRUE(bar->shownText().isEmpty());
  EXPECT_TRUE(bar->isHidden());
  // 13 s is past any timeout of the post, so this checks that the click also ended the pending
  // hide without anything showing again.
  platform.advance(13);
  EXPECT_TRUE(bar->shownText().isEmpty()) << "its while ended with it";
}

}  // namespace
}  // namespace fretlark
