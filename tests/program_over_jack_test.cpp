// The whole program (its real windows, scripted surroundings) with its real
// MIDI backend over a real JACK server (jackd with its dummy backend) that
// stops under it: told once, never waited for, and the Devices list usable
// again when the server is back.

#include <gtest/gtest.h>

#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "core/sound/backends/real_midi_backend.h"
#include "core/sound/midi_backend.h"
#include "gui/app/application.h"
#include "gui/app/main_window.h"
#include "gui/windows/sound_settings/sound_settings_window.h"
#include "gui/windows/staff/staff_window.h"
#include "support/environment.h"
#include "support/jack_receiver.h"
#include "support/jack_server.h"
#include "support/test_program.h"
#include "support/watchdog.h"
#include "testing/scripted_platform.h"

namespace fretlark {
namespace {

using namespace std::chrono_literals;
using testing::Bytes;
using testing::deviceList;
using testing::findDevice;
using testing::JackReceiver;
using testing::receivedUntilSync;
using testing::sync;
using testing::waitUntil;
using testing::Watchdog;

int letterIndex(const QString& letter) {
  return QStringLiteral("CDEFGAB").indexOf(letter);
}

// The whole program (its real windows, scripted surroundings) with its real
// MIDI backend, started with sound on and the port of a receiver as its
// device. There is no ALSA sequencer and no PulseAudio: the Devices list holds
// the built-in synthesizer and the server's ports.
class ProgramOverJack : public ::testing::Test {
 protected:
  void SetUp() override {
    server_.emplace("program");
    ASSERT_EQ(server_->failure(), "");
    testing::qtApp();
    rx_ = std::make_unique<JackReceiver>("fretlark-rx");
    ASSERT_TRUE(rx_->ok());
    port_ = rx_->midiPort();
    // Seen once on a busy machine: the first listing after the previous
    // test's server went away missed the port; the next one had it.
    int device = -1;
    waitUntil([&] { return (device = findDevice(*midi_, port_)) >= 0; }, 5s);
    ASSERT_EQ(device, 0) << deviceList(*midi_);
    QFile ini(dir_.filePath(QStringLiteral("Setup.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[TonewellSetup]\nSnd=0\nDevice=1\nSound=24\n");
    ini.close();
    program_ = std::make_unique<Application>(platform_, *midi_, dir_.path());
    program_->start();
    ASSERT_TRUE(platform_.boxes().empty()) << platform_.boxes().front().text.toStdString();
    ASSERT_TRUE(sync(*midi_, *rx_)) << "nothing arrived at " << port_;
  }

  void TearDown() override {
    program_.reset();
    midi_.reset();
    rx_.reset();
    server_.reset();
  }

  Application& app() { return *program_; }

  // A right answer on the staff; the new note sounds for its 1.8 s pause.
  void answerRight() {
    app().forms.get<Form1>().Command1_Click(letterIndex(app().trainer.state().staffLetter));
  }

  // A right answer whose new note reaches `rx`.
  void expectAnswerHeardAt(JackReceiver& rx) {
    ASSERT_TRUE(sync(*midi_, rx)) << "nothing arrived at " << rx.midiPort();
    answerRight();
    const auto note = static_cast<std::uint8_t>(app().trainer.state().staffMidiNote);
    const auto got = receivedUntilSync(*midi_, rx);
    EXPECT_NE(std::find(got.begin(), got.end(), Bytes{0x90, note, 27}), got.end());
    EXPECT_NE(std::find(got.begin(), got.end(), Bytes{0x90, note, 0}), got.end());
  }

  // Stops the server, then closes the receiver as soon as this process has
  // seen it go (before the test opens any client of its own).
  void stopServerUnderTheProgram() {
    server_->stop();
    ASSERT_TRUE(waitUntil([&] { return rx_->serverGone(); }, 5s)) << "the stop went unseen";
    rx_.reset();
  }

  // Sound > Select Device; the window, or nullptr when it did not stay open.
  SoundSettingsWindow* selectDevice() {
    program_->mainWindow().selectDeviceAction()->trigger();
    return app().forms.loaded<SoundSettingsWindow>();
  }

  static std::vector<std::string> entries(const QListWidget& list) {
    std::vector<std::string> names;
    for (int i = 0; i < list.count(); ++i) names.push_back(list.item(i)->text().toStdString());
    return names;
  }

  std::vector<std::string> boxTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : platform_.boxes()) texts.push_back(box.text.toStdString());
    return texts;
  }

  // With the server started again and another receiver there, the Devices
  // list offers its port where the stored device was, and the program plays on it.
  void expectAnotherPortPlaysAfterTheServerStartsAgain() {
    ASSERT_TRUE(server_->start()) << server_->failure();
    JackReceiver other("fretlark-other");
    ASSERT_TRUE(other.ok());
    const std::size_t boxes = platform_.boxes().size();
    SoundSettingsWindow* window = selectDevice();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(entries(*window->List1),
              (std::vector<std::string>{kBuiltinSynthName, other.midiPort()}));
    EXPECT_EQ(window->List1->currentRow(), 1);
    EXPECT_EQ(platform_.boxes().size(), boxes) << boxTexts().back();
    window->Command1_Click();
    expectAnswerHeardAt(other);
    program_.reset();  // the port closes while its receiver still listens
  }

  std::optional<testing::JackServer> server_;
  testing::NoPulseNoAlsa onlyJack_;
  QTemporaryDir dir_;
  ScriptedPlatform platform_;
  std::unique_ptr<MidiBackend> midi_ = makeSystemMidiBackend();
  std::unique_ptr<Application> program_;
  std::unique_ptr<JackReceiver> rx_;
  std::string port_;
};

TEST_F(ProgramOverJack, ServerThatStopsWhileAnswersGoOnIsToldOnceAndNeverWaitedFor) {
  expectAnswerHeardAt(*rx_);
  stopServerUnderTheProgram();

  // Every answer sends 34 messages to a port nothing drains any more.
  {
    Watchdog watchdog(60s, "the answers after the JACK server stopped");
    ASSERT_TRUE(waitUntil(
        [&] {
          answerRight();
          return !platform_.boxes().empty();
        },
        10s))
        << "the stop was never told";
    for (int i = 0; i < 300; ++i) answerRight();
  }
  ASSERT_EQ(platform_.boxes().size(), 1u) << ::testing::PrintToString(boxTexts());
  const std::string text = boxTexts().front();
  EXPECT_EQ(text, "The MIDI device stopped answering: the JACK server of \u201c" + port_ +
                      "\u201d stopped.");
  expectAnotherPortPlaysAfterTheServerStartsAgain();
}

TEST_F(ProgramOverJack, ServerThatStopsBeforeTheSoundWindowOpensLeavesTheDevicesListUsable) {
  expectAnswerHeardAt(*rx_);
  stopServerUnderTheProgram();
  // Nothing is sent after the stop: the program lists the ports first. Until
  // it has seen the server go, its own client may still list the old port.
  ASSERT_TRUE(waitUntil([&] { return findDevice(*midi_, port_) < 0; }, 5s)) << deviceList(*midi_);

  {
    Watchdog watchdog(60s, "opening the sound settings window");
    SoundSettingsWindow* window = selectDevice();
    ASSERT_NE(window, nullptr);
    // The stored port is gone: the built-in synthesizer serves for this run,
    // and says that it has no audio output on this machine.
    EXPECT_EQ(entries(*window->List1), (std::vector<std::string>{kBuiltinSynthName}));
    EXPECT_EQ(window->List1->currentRow(), 0);
    ASSERT_EQ(platform_.boxes().size(), 1u) << ::testing::PrintToString(boxTexts());
    EXPECT_EQ(boxTexts().front().rfind("The built-in synthesizer could not start", 0), 0)
        << boxTexts().front();
    window->Command1_Click();
  }
  EXPECT_EQ(app().settings.read(fretlark::keys::Device), 1)
      << "the choice made for this run replaced the stored one";
  platform_.clearBoxes();
  expectAnotherPortPlaysAfterTheServerStartsAgain();
}

}  // namespace
}  // namespace fretlark
