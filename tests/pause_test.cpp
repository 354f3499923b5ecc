#include <gtest/gtest.h>

#include "platform/pause.h"
#include "platform/scripted_platform.h"
#include "support/test_program.h"

namespace fretlark {
namespace {

TEST(PauseWithEvents, EndsOnceItsTimeHasPassedAndRunsEventsMeanwhile) {
  testing::qtApp();
  ScriptedPlatform platform;
  float pauseStart = 0;
  bool ran = false;
  platform.schedule(1.0, [&] { ran = true; });
  const double start = platform.now();
  PauseWithEvents(platform, pauseStart, 1.8f);
  EXPECT_TRUE(ran);
  EXPECT_GE(platform.now() - start, 1.8 - 1e-3);
  EXPECT_LT(platform.now() - start, 1.8 + 0.06);
}

TEST(PauseWithEvents, APauseAcrossMidnightStillEndsAfterItsTime) {
  testing::qtApp();
  ScriptedPlatform platform;
  platform.setClock(86400.0 - 0.5);
  float pauseStart = 0;
  PauseWithEvents(platform, pauseStart, 1.8f);
  EXPECT_NEAR(platform.secondsSinceMidnight(), 1.3, 0.06);
}

TEST(PauseWithEvents, AnInnerPauseRestartsTheSharedStartSoTheOuterEndsWhenItReturns) {
  testing::qtApp();
  ScriptedPlatform platform;
  float pauseStart = 0;
  double innerEnd = 0;
  platform.schedule(1.0, [&] {
    PauseWithEvents(platform, pauseStart, 1.8f);
    innerEnd = platform.now();
  });
  PauseWithEvents(platform, pauseStart, 1.8f);
  EXPECT_GT(innerEnd, 0);
  EXPECT_NEAR(platform.now(), innerEnd, 1e-9) << "the outer pause ends as the inner returns";
}

TEST(PauseWithEvents, AShorterInnerPauseLeavesTheOuterItsRemainder) {
  testing::qtApp();
  ScriptedPlatform platform;
  float pauseStart = 0;
  const double start = platform.now();
  platform.schedule(0.5, [&] { PauseWithEvents(platform, pauseStart, 1.5f); });
  PauseWithEvents(platform, pauseStart, 1.8f);
  // The outer pause counts from the inner's start (0.5 s in): it ends 1.8 s after that.
  EXPECT_NEAR(platform.now() - start, 0.5 + 1.8, 0.06);
}

}  // namespace
}  // namespace fretlark
