// The system MIDI ports over a real JACK server (jackd with its dummy
// backend) that each test starts and stops itself: the bytes that arrive,
// ports that vanish and come back, device numbers, and a server that stalls.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/sound/backends/real_midi_backend.h"
#include "core/sound/midi_backend.h"
#include "support/jack_receiver.h"
#include "support/jack_server.h"
#include "support/watchdog.h"

namespace fretlark {
namespace {

using namespace std::chrono_literals;
using testing::Bytes;
using testing::deviceList;
using testing::findDevice;
using testing::JackReceiver;
using testing::pack;
using testing::receivedUntilSync;
using testing::sync;
using testing::waitUntil;

class JackPorts : public ::testing::Test {
 protected:
  void SetUp() override {
    server_.emplace("ports");
    ASSERT_EQ(server_->failure(), "");
  }
  void TearDown() override { server_.reset(); }

  std::optional<testing::JackServer> server_;
};

TEST_F(JackPorts, PortReceivesExactlyTheBytesSent) {
  JackReceiver rx("fretlark-rx");
  ASSERT_TRUE(rx.ok());
  auto midi = makeSystemMidiBackend();
  const int device = findDevice(*midi, rx.midiPort());
  ASSERT_GE(device, 0) << rx.midiPort() << " is not among the devices:" << deviceList(*midi);
  ASSERT_EQ(midi->open(device), kMidiOk) << midi->errorText(kMidiOpenFailed);
  ASSERT_TRUE(sync(*midi, rx)) << "nothing arrived at " << rx.midiPort();

  struct Case {
    std::uint32_t packed;
    Bytes sent;
  };
  const Case cases[] = {
      {pack(0x90, 60, 27), {0x90, 60, 27}},      // note on
      {pack(0x80, 60, 0), {0x80, 60, 0}},        // note off
      {pack(0xA1, 64, 100), {0xA1, 64, 100}},    // key pressure
      {pack(0xB2, 0, 0), {0xB2, 0, 0}},          // bank select
      {pack(0xC2, 24, 0), {0xC2, 24}},           // program change: one data byte
      {pack(0xC3, 5, 127), {0xC3, 5}},           // what lies beyond the message is not sent
      {pack(0xDF, 64, 0), {0xDF, 64}},           // channel pressure: one data byte
      {pack(0xE0, 0, 64), {0xE0, 0, 64}},        // pitch bend, centre
      {pack(0x9F, 127, 127), {0x9F, 127, 127}},  // the largest values
      {pack(0xB0, 123, 0) | 0xAB000000u, {0xB0, 123, 0}},  // the top byte is ignored
  };
  std::vector<Bytes> expected;
  for (const Case& c : cases) {
    EXPECT_EQ(midi->shortMessage(c.packed), kMidiOk) << std::hex << c.packed;
    expected.push_back(c.sent);
  }
  // Refused: data bytes above 127, and whatever is not a channel message.
  for (const std::uint32_t bad : {pack(0x90, 200, 27), pack(0x90, 60, 128), pack(0xC0, 130),
                                  pack(0x3C, 1, 2), pack(0xF8, 0, 0), pack(0xF0, 1, 2)}) {
    EXPECT_EQ(midi->shortMessage(bad), kMidiBadData) << std::hex << bad;
  }
  EXPECT_EQ(receivedUntilSync(*midi, rx), expected);
  EXPECT_EQ(midi->close(), kMidiOk);
}

TEST_F(JackPorts, PortThatVanishesAnswersWithAnErrorAndComesBack) {
  auto rx = std::make_unique<JackReceiver>("fretlark-rx");
  ASSERT_TRUE(rx->ok());
  const std::string port = rx->midiPort();
  auto midi = makeSystemMidiBackend();
  const int device = findDevice(*midi, port);
  ASSERT_GE(device, 0) << deviceList(*midi);
  ASSERT_EQ(midi->open(device), kMidiOk) << midi->errorText(kMidiOpenFailed);
  ASSERT_TRUE(sync(*midi, *rx));

  rx.reset();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(midi->shortMessage(pack(0x90, 60, 27)), kMidiSendFailed);
  const std::string text = midi->errorText(kMidiSendFailed);
  EXPECT_EQ(text.rfind("The MIDI device stopped answering: ", 0), 0) << text;
  EXPECT_NE(text.find(port), std::string::npos) << text;

  // The same port registered again is reached again.
  rx = std::make_unique<JackReceiver>("fretlark-rx");
  ASSERT_TRUE(rx->ok());
  ASSERT_EQ(rx->midiPort(), port);
  ASSERT_TRUE(sync(*midi, *rx)) << midi->errorText(kMidiSendFailed);
  EXPECT_EQ(midi->shortMessage(pack(0x91, 62, 40)), kMidiOk);
  EXPECT_EQ(receivedUntilSync(*midi, *rx), (std::vector<Bytes>{{0x91, 62, 40}}));
  EXPECT_EQ(midi->close(), kMidiOk);
}

TEST_F(JackPorts, DeviceNumbersHoldUntilTheNextListing) {
  JackReceiver first("fretlark-rx-a");
  JackReceiver second("fretlark-rx-b");
  ASSERT_TRUE(first.ok() && second.ok());
  auto midi = makeSystemMidiBackend();
  const int a = findDevice(*midi, first.midiPort());
  const int b = findDevice(*midi, second.midiPort());
  ASSERT_GE(a, 0) << deviceList(*midi);
  ASSERT_GE(b, 0) << deviceList(*midi);
  ASSERT_LT(a, b) << deviceList(*midi);

  // The first port goes; until the next listing its number still means it.
  first.close();
  EXPECT_EQ(midi->open(a), kMidiOpenFailed);
  const std::string text = midi->errorText(kMidiOpenFailed);
  EXPECT_EQ(text.rfind("The MIDI device could not be opened: ", 0), 0) << text;
  EXPECT_NE(text.find("fretlark-rx-a"), std::string::npos) << text;
  std::string name;
  ASSERT_EQ(midi->deviceName(b, name), kMidiOk);
  EXPECT_EQ(name, second.midiPort());
  ASSERT_EQ(midi->open(b), kMidiOk) << midi->errorText(kMidiOpenFailed);
  ASSERT_TRUE(sync(*midi, second));
  EXPECT_EQ(midi->shortMessage(pack(0x90, 64, 27)), kMidiOk);
  EXPECT_EQ(receivedUntilSync(*midi, second), (std::vector<Bytes>{{0x90, 64, 27}}));

  // A new listing closes the gap; the open port carries on.
  EXPECT_EQ(findDevice(*midi, second.midiPort()), b - 1) << deviceList(*midi);
  EXPECT_EQ(midi->shortMessage(pack(0x80, 64, 0)), kMidiOk);
  EXPECT_EQ(receivedUntilSync(*midi, second), (std::vector<Bytes>{{0x80, 64, 0}}));
}

// True when every thread of process `pid` is stopped by a signal.
bool allThreadsStopped(pid_t pid) {
  const auto tasks = std::filesystem::path("/proc") / std::to_string(pid) / "task";
  std::error_code error;
  bool any = false;
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    std::ifstream stat(task.path() / "stat");
    std::string line;
    std::getline(stat, line);
    // The state follows the command name, which is in parentheses.
    const auto close = line.rfind(')');
    if (close == std::string::npos || close + 2 >= line.size() || line[close + 2] != 'T')
      return false;
    any = true;
  }
  return any && !error;
}

TEST_F(JackPorts, SendsToAServerThatStalledFailInsteadOfWaiting) {
  JackReceiver rx("fretlark-rx");
  ASSERT_TRUE(rx.ok());
  auto midi = makeSystemMidiBackend();
  const int device = findDevice(*midi, rx.midiPort());
  ASSERT_GE(device, 0) << deviceList(*midi);
  ASSERT_EQ(midi->open(device), kMidiOk) << midi->errorText(kMidiOpenFailed);
  ASSERT_TRUE(sync(*midi, rx));

  // A server that runs no cycles drains nothing: far more messages than any
  // buffer holds.
  ASSERT_EQ(kill(server_->pid(), SIGSTOP), 0);
  // The stop reaches the server's threads a moment later; a cycle run in
  // between would drain the buffer after the first failure.
  ASSERT_TRUE(waitUntil([this] { return allThreadsStopped(server_->pid()); }, 5s));
  std::vector<int> codes;
  {
    testing::Watchdog watchdog(60s, "a send to a stalled JACK server");
    for (int i = 0; i < 20000; ++i) codes.push_back(midi->shortMessage(pack(0x90, 60, 27)));
  }
  ASSERT_EQ(kill(server_->pid(), SIGCONT), 0);
  const auto firstFailure = std::find(codes.begin(), codes.end(), int{kMidiSendFailed});
  ASSERT_NE(firstFailure, codes.end()) << "every message found room";
  EXPECT_TRUE(std::all_of(codes.begin(), firstFailure, [](int code) { return code == kMidiOk; }));
  EXPECT_TRUE(
      std::all_of(firstFailure, codes.end(), [](int code) { return code == kMidiSendFailed; }));
  const std::string text = midi->errorText(kMidiSendFailed);
  EXPECT_NE(text.find("JACK server has stalled"), std::string::npos) << text;
  EXPECT_NE(text.find(rx.midiPort()), std::string::npos) << text;
  EXPECT_EQ(midi->close(), kMidiOk);
}

}  // namespace
}  // namespace fretlark
