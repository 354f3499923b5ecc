#include <gtest/gtest.h>

#include "gui/app/main_window.h"
#include "gui/windows/staff/staff_window.h"
#include "support/test_program.h"

namespace fretlark {
namespace {

using testing::TestProgram;
using Call = RecordingBackend::Call;

std::vector<std::uint32_t> allNotesOff() {
  return testing::allNotesOffMessages();
}

TEST(StartUp, SoundOnOpensTheStoredDeviceSelectsTheInstrumentAndSoundsNothing) {
  TestProgram program("[TonewellSetup]\nSnd=0\ndevice=0\nSound=0\n");
  program.start();
  ASSERT_FALSE(program.midi.calls().empty());
  EXPECT_EQ(program.midi.calls().front().kind, Call::Open);
  EXPECT_EQ(program.midi.calls().front().device, -1);
  std::vector<std::uint32_t> expected{0x0000B0, 0x0000C0};
  const auto off = allNotesOff();
  expected.insert(expected.end(), off.begin(), off.end());
  EXPECT_EQ(program.midi.sent(), expected);
  EXPECT_TRUE(program.study().startupDone);
  EXPECT_TRUE(program.mdi().soundOnAction()->isChecked());
  EXPECT_FALSE(program.mdi().soundOffAction()->isChecked());
  EXPECT_TRUE(program.mdi().allNotesOffAction()->isEnabled());
  EXPECT_EQ(program.platform.dispatchCount(), 0) << "start-up takes no pause";
}

}  // namespace
}  // namespace fretlark
