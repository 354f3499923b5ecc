#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <string>

#include "core/listening/listener.h"
#include "gui/app/main_window.h"
#include "gui/windows/play_to_answer/play_to_answer_window.h"
#include "gui/windows/progress/progress_window.h"
#include "gui/windows/staff/staff_window.h"
#include "support/environment.h"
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

// Whether a file whose name holds `part` is mapped into this process now.
bool mapped(const std::string& part) {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return false;
  return maps.readAll().toStdString().find(part) != std::string::npos;
}

// What only the Play to Answer and Progress windows use is loaded with them:
// a start with listening off maps none of it.
TEST(Modules, TheMicrophoneAndChartLibrariesLoadOnlyWithTheWindowsThatUseThem) {
  TestProgram program("[TonewellSetup]\nSnd=1\n");
  program.start();
  for (const char* part :
       {"fretlark-listening.so", "librtaudio", "libfftw3f", "fretlark-charts.so", "libQt6Charts"})
    EXPECT_FALSE(mapped(part)) << part << " is mapped at start";

  program.app().forms.get<frmPlayToAnswer>();
  EXPECT_TRUE(mapped("fretlark-listening.so"));
  EXPECT_TRUE(mapped("librtaudio"));
  EXPECT_FALSE(mapped("libQt6Charts"));

  program.mdi().progressAction()->trigger();
  ProgressForm* progress = program.app().forms.loaded<ProgressForm>();
  ASSERT_NE(progress, nullptr);
  EXPECT_TRUE(mapped("fretlark-charts.so"));
  EXPECT_TRUE(mapped("libQt6Charts"));
  EXPECT_NE(progress->TrendChart->view(), nullptr);
}

// Without its module a window says why in its own words; the program and
// the rest of the window go on. Here the modules are looked for in an empty
// folder (the variable is the test's way to hide them).
TEST(Modules, AMissingModuleIsToldWhereItIsNeededAndNothingElseStops) {
  QTemporaryDir empty;
  testing::ScopedEnv hidden("FRETLARK_MODULE_DIR", empty.path().toStdString());
  // Listening to a microphone, as the settings file left it: told on the
  // main window, answers by click go on.
  TestProgram program("[TonewellSetup]\nSnd=1\nListenMode=1\nListenAudioDevice=system: capture\n");
  program.start();
  EXPECT_TRUE(program.mdi().noticeText().contains(QStringLiteral("fretlark-listening.so")))
      << program.mdi().noticeText().toStdString();
  Listener& listener = *program.mdi().playListener();
  EXPECT_EQ(listener.mode(), Listener::Mode::Off);
  EXPECT_FALSE(listener.start(Listener::Mode::Microphone, QStringLiteral("system: capture")));
  EXPECT_TRUE(listener.errorText().contains(QStringLiteral("not installed")))
      << listener.errorText().toStdString();

  frmPlayToAnswer& play = program.app().forms.get<frmPlayToAnswer>();
  EXPECT_FALSE(play.Option1[1]->isEnabled());
  EXPECT_TRUE(play.lblReason->text().startsWith(
      QStringLiteral("Listening to a microphone needs fretlark-listening.so")))
      << play.lblReason->text().toStdString();

  program.mdi().progressAction()->trigger();
  ProgressForm* progress = program.app().forms.loaded<ProgressForm>();
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(progress->TrendChart->view(), nullptr);
  EXPECT_TRUE(progress->TrendChart->unavailable().contains(QStringLiteral("fretlark-charts.so")));
  // The day list still comes and goes to the missing chart without harm.
  progress->PeriodFilter->setCurrentIndex(1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return progress->chartUpToDate(); }, 10000));
  EXPECT_TRUE(progress->HeatMap->isVisible());
}

}  // namespace
}  // namespace fretlark
