#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/platform/pause.h"
#include "support/qt_app.h"
#include "testing/scripted_platform.h"

namespace fretlark {
namespace {

TEST(PauseWithEvents, EndsOnceItsTimeHasPassedAndRunsEventsMeanwhile) {
  testing::qtApp();
  ScriptedPlatform platform;
  float pauseStart = 0;
  bool ran = false;
  platform.schedule(1.0, [&] { ran = true; });
  const double start = platform.now();
  pauseWithEvents(platform, pauseStart, 1.8f);
  EXPECT_TRUE(ran);
  EXPECT_GE(platform.now() - start, 1.8 - 1e-3);
  EXPECT_LT(platform.now() - start, 1.8 + 0.06);
}

TEST(PauseWithEvents, APauseAcrossMidnightStillEndsAfterItsTime) {
  testing::qtApp();
  ScriptedPlatform platform;
  platform.setClock(86400.0 - 0.5);
  float pauseStart = 0;
  pauseWithEvents(platform, pauseStart, 1.8f);
  EXPECT_NEAR(platform.secondsSinceMidnight(), 1.3, 0.06);
}

TEST(PauseWithEvents, AnInnerPauseRestartsTheSharedStartSoTheOuterEndsWhenItReturns) {
  testing::qtApp();
  ScriptedPlatform platform;
  float pauseStart = 0;
  double innerEnd = 0;
  platform.schedule(1.0, [&] {
    pauseWithEvents(platform, pauseStart, 1.8f);
    innerEnd = platform.now();
  });
  pauseWithEvents(platform, pauseStart, 1.8f);
  EXPECT_GT(innerEnd, 0);
  EXPECT_NEAR(platform.now(), innerEnd, 1e-9) << "the outer pause ends as the inner returns";
}

TEST(PauseWithEvents, AShorterInnerPauseLeavesTheOuterItsRemainder) {
  testing::qtApp();
  ScriptedPlatform platform;
  float pauseStart = 0;
  const double start = platform.now();
  platform.schedule(0.5, [&] { pauseWithEvents(platform, pauseStart, 1.5f); });
  pauseWithEvents(platform, pauseStart, 1.8f);
  // The outer pause counts from the inner's start (0.5 s in): it ends 1.8 s after that.
  EXPECT_NEAR(platform.now() - start, 0.5 + 1.8, 0.06);
}

// Pauses started inside a pause: each returns at once and what follows it
// runs when the pause is over, innermost first, at the moments the nested
// pauses would have ended; a pause inside a message box ends before the box.
TEST(PauseThen, InnerPausesReturnAtOnceAndTheirRemaindersRunInNestedOrder) {
  testing::qtApp();
  ScriptedPlatform platform;
  float pauseStart = 0;
  const double start = platform.now();
  std::vector<std::string> log;
  auto at = [&](const char* what) {
    return [&, what] {
      log.push_back(std::string(what) + " " +
                    std::to_string(std::lround((platform.now() - start) * 10)));
    };
  };
  platform.schedule(0.5, [&] {
    // 1.0 s long, from 0.5 s.
    pauseThen(platform, pauseStart, 1.0f, at("first"));
    at("first returned")();
  });
  platform.schedule(1.0, [&] {
    // Inside the first: from 1.0 s, so the first is over at once when it ends.
    pauseThen(platform, pauseStart, 1.8f, at("second"));
    at("second returned")();
  });
  platform.schedule(2.9, [&] {
    // A message box during the next outer pause: the pause inside it ends before
    // it is answered, and the outer's 1.8 s count from that pause's start.
    platform.setWhileBoxOpen([&] { pauseThen(platform, pauseStart, 0.5f, at("in box")); });
    platform.messageBox({});
    at("box answered")();
  });
  pauseThen(platform, pauseStart, 1.8f, at("outer"));
  // The second's start counts for all: the outer's 1.8 s run out with it, at 2.8 s,
  // before the box comes.
  EXPECT_EQ(log, (std::vector<std::string>{"first returned 5", "second returned 10", "second 28",
                                           "first 28", "outer 28"}));
  log.clear();
  pauseThen(platform, pauseStart, 1.8f, at("outer"));
  EXPECT_EQ(log, (std::vector<std::string>{"in box 34", "box answered 34", "outer 47"}));
}

}  // namespace
}  // namespace fretlark
