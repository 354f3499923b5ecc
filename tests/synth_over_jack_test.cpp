// The built-in synthesizer playing through a real JACK server (jackd with its
// dummy backend) that each test starts and stops itself: its output started
// before the first note, asleep or closed between notes, let go when the
// server stops, and the Devices list listed right after that.

#include <gtest/gtest.h>
#include <jack/jack.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/sound/backends/builtin_synth.h"
#include "core/sound/backends/real_midi_backend.h"
#include "core/sound/midi_backend.h"
#include "support/environment.h"
#include "support/jack_receiver.h"
#include "support/jack_server.h"

namespace fretlark {
namespace {

using namespace std::chrono_literals;
using testing::dbfs;
using testing::JackReceiver;
using testing::kAudible;
using testing::kSlowStateLimit;
using testing::NoPulseNoAlsa;
using testing::pack;
using testing::waitUntil;

class SynthOverJack : public ::testing::Test {
 protected:
  void SetUp() override {
    server_.emplace("synth");
    ASSERT_EQ(server_->failure(), "");
  }
  void TearDown() override { server_.reset(); }

  void stopServer() { server_->stop(); }
  void startServer() { ASSERT_TRUE(server_->start()) << server_->failure(); }

  std::optional<testing::JackServer> server_;
};

// The synthesizer's JACK output ports, or none while its output is stopped.
std::vector<std::string> synthOutputs(jack_client_t* client) {
  std::vector<std::string> ports;
  if (const char** found =
          jack_get_ports(client, "^Fretlark[^:]*:", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput)) {
    for (const char** p = found; *p != nullptr; ++p) ports.emplace_back(*p);
    jack_free(found);
  }
  return ports;
}

// Whether the synthesizer's output has started in full: its driver connects
// its ports to the server's playback last, once its client runs. Ports alone
// show a start still under way, which a server stopped then makes fail.
bool outputStarted(jack_client_t* client) {
  const auto outputs = synthOutputs(client);
  return !outputs.empty() && std::all_of(outputs.begin(), outputs.end(), [&](const auto& name) {
    const jack_port_t* port = jack_port_by_name(client, name.c_str());
    return port != nullptr && jack_port_connected(port) > 0;
  });
}

// Connects the receiver's audio input to the synthesizer's first output.
bool listenTo(JackReceiver& rx) {
  const auto outputs = synthOutputs(rx.client());
  return !outputs.empty() &&
         jack_connect(rx.client(), outputs.front().c_str(), rx.audioPort().c_str()) == 0;
}

TEST_F(SynthOverJack, BuiltinSynthPlaysThroughJackWithItsOutputStartedBeforeTheFirstNote) {
  NoPulseNoAlsa onlyJack;
  JackReceiver rx("fretlark-ear");
  ASSERT_TRUE(rx.ok());
  auto midi = makeSystemMidiBackend();
  ASSERT_EQ(midi->open(-1), kMidiOk) << midi->errorText(kMidiNoAudioOutput);

  // Sent at once, while the SoundFont is still loading: held, then played.
  EXPECT_EQ(midi->shortMessage(pack(0xB0, 0, 0)), kMidiOk);
  EXPECT_EQ(midi->shortMessage(pack(0xC0, 24)), kMidiOk);
  // The output starts once the SoundFont is loaded, so the first note finds it running.
  ASSERT_TRUE(waitUntil([&] { return listenTo(rx); }, kSlowStateLimit))
      << "the synthesizer has no JACK output";
  std::this_thread::sleep_for(100ms);
  EXPECT_LT(rx.peak(), kAudible) << "the output sounds before any note";
  EXPECT_EQ(midi->shortMessage(pack(0x90, 60, 27)), kMidiOk);
  EXPECT_TRUE(waitUntil([&] { return rx.peak() > kAudible; }, 5s))
      << "peak " << dbfs(rx.peak()) << " dBFS";
  EXPECT_EQ(midi->shortMessage(pack(0x80, 60, 0)), kMidiOk);
  EXPECT_EQ(midi->close(), kMidiOk);
  EXPECT_TRUE(synthOutputs(rx.client()).empty()) << "the output outlived the close";
  EXPECT_EQ(midi->shortMessage(pack(0x80, 60, 0)), kMidiNotOpen);
}

// Between notes the output either runs without running the synthesizer
// (asleep), or, after a longer time without a note, is closed. A note sent in
// either state is heard, and heard once; then the output goes back to sleep.
class SleepingOutput : public SynthOverJack, public ::testing::WithParamInterface<bool> {};

TEST_P(SleepingOutput, ANoteSentWhileTheOutputSleepsIsHeardOnce) {
  const bool closed = GetParam();
  JackReceiver rx("fretlark-ear");
  ASSERT_TRUE(rx.ok());
  BuiltinSynth::Options options;
  options.audioDrivers = {"jack"};
  options.sleepAfter = 200ms;
  options.idleTimeout = closed ? 1s : 60s;
  BuiltinSynth synth(options);
  ASSERT_EQ(synth.open(), kMidiOk) << synth.errorDetail();
  ASSERT_TRUE(synth.waitUntilReady(kSlowStateLimit));
  ASSERT_EQ(synth.send(0xC0, 24, 0), kMidiOk);
  ASSERT_TRUE(synth.audioRunning()) << "no output after the load: " << synth.errorDetail();

  if (closed) {
    ASSERT_TRUE(waitUntil([&] { return !synth.audioRunning(); }, 5s)) << "the output stayed open";
    // Listens from the moment the output comes back.
    std::atomic<bool> stop{false}, connected{false};
    std::thread ear([&] {
      while (!stop && !(connected = listenTo(rx))) std::this_thread::sleep_for(200us);
    });
    EXPECT_EQ(synth.send(0x90, 60, 100), kMidiOk);
    EXPECT_TRUE(waitUntil([&] { return connected.load(); }, 5s)) << "the output did not return";
    stop = true;
    ear.join();
  } else {
    ASSERT_TRUE(listenTo(rx));
    ASSERT_TRUE(waitUntil([&] { return !synth.synthesizing(); }, 5s)) << "it never fell asleep";
    EXPECT_TRUE(synth.audioRunning());
    EXPECT_EQ(rx.onsets(), 0);
    EXPECT_EQ(synth.send(0x90, 60, 100), kMidiOk);
  }
  EXPECT_TRUE(waitUntil([&] { return rx.onsets() > 0; }, 2s))
      << "not heard; peak " << dbfs(rx.peak()) << " dBFS";
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(synth.send(0x80, 60, 0), kMidiOk);
  EXPECT_TRUE(waitUntil([&] { return !synth.synthesizing(); }, 5s)) << "it never fell asleep";
  EXPECT_EQ(rx.onsets(), 1) << "the note was heard more than once";
  synth.close();
}

INSTANTIATE_TEST_SUITE_P(BuiltinSynth, SleepingOutput, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "OutputClosed" : "SynthesizerAsleep";
                         });

TEST_F(SynthOverJack, BuiltinSynthLetsADeadOutputGoAndStartsAgainWithTheServer) {
  BuiltinSynth::Options options;
  options.audioDrivers = {"jack"};
  BuiltinSynth synth(options);
  ASSERT_EQ(synth.open(), kMidiOk) << synth.errorDetail();
  ASSERT_TRUE(synth.waitUntilReady(kSlowStateLimit));
  EXPECT_EQ(synth.send(0x90, 60, 100), kMidiOk);
  const int voicesOfOneNote = synth.activeVoices();
  EXPECT_GT(voicesOfOneNote, 0);

  stopServer();
  EXPECT_TRUE(waitUntil([&] { return !synth.audioRunning(); }, 10s)) << "the dead output was kept";
  // The note cut off with the server does not come back with the next output.
  EXPECT_EQ(synth.activeVoices(), 0);
  // The next note has the worker try an output; its failure comes with the next message.
  EXPECT_EQ(synth.send(0x90, 62, 100), kMidiOk);
  ASSERT_TRUE(synth.waitUntilReady(kSlowStateLimit));
  EXPECT_EQ(synth.send(0xB0, 7, 100), kMidiNoAudioOutput);
  EXPECT_NE(synth.errorDetail().find("jack: "), std::string::npos) << synth.errorDetail();
  EXPECT_EQ(synth.activeVoices(), 0) << "a note that could not be heard was kept";

  startServer();
  EXPECT_EQ(synth.send(0x90, 60, 100), kMidiOk) << synth.errorDetail();
  ASSERT_TRUE(synth.waitUntilReady(kSlowStateLimit));
  EXPECT_TRUE(synth.audioRunning()) << synth.errorDetail();
  EXPECT_EQ(synth.activeVoices(), voicesOfOneNote);
  synth.close();
}

// A prepare() or a note that comes while the output starts asks for that
// output, not for another one: once it has closed for want of notes, it stays
// closed until the next one.
TEST_F(SynthOverJack, AnOutputAskedForWhileItStartedStaysClosedOnceIdle) {
  BuiltinSynth::Options options;
  options.audioDrivers = {"jack"};
  options.idleTimeout = 1s;
  BuiltinSynth synth(options);
  ASSERT_EQ(synth.open(), kMidiOk) << synth.errorDetail();
  // Asked for without a pause until it runs, so that the requests cover its start.
  const auto limit = std::chrono::steady_clock::now() + kSlowStateLimit;
  while (!synth.audioRunning() && std::chrono::steady_clock::now() < limit) synth.prepare();
  ASSERT_TRUE(synth.audioRunning()) << synth.errorDetail();
  ASSERT_TRUE(waitUntil([&] { return !synth.audioRunning(); }, kSlowStateLimit))
      << "the output stayed open without a note";
  EXPECT_FALSE(waitUntil([&] { return synth.audioRunning(); }, 1s))
      << "the output started again without a note";
  synth.close();
}

// The Devices list opens a JACK client of its own to list the ports. Right
// after the server has stopped under the built-in synthesizer's output (and
// perhaps started again), that client must not meet the output's dead client
// still open in this process.
class ServerThatStops : public SynthOverJack, public ::testing::WithParamInterface<bool> {};

TEST_P(ServerThatStops, LeavesTheDevicesListSafeAtOnce) {
  NoPulseNoAlsa onlyJack;
  auto midi = makeSystemMidiBackend();
  ASSERT_EQ(midi->open(-1), kMidiOk) << midi->errorText(kMidiNoAudioOutput);
  ASSERT_EQ(midi->shortMessage(pack(0xC0, 24)), kMidiOk);
  // The note goes to a running output: one still starting when the server
  // stops fails, and the note that waited for it is rightly told as lost.
  ASSERT_TRUE(waitUntil(
      [&] {
        jack_client_t* probe = jack_client_open("fretlark-probe", JackNoStartServer, nullptr);
        if (probe == nullptr) return false;
        const bool running = outputStarted(probe);
        jack_client_close(probe);
        return running;
      },
      kSlowStateLimit))
      << "the synthesizer has no JACK output";
  ASSERT_EQ(midi->shortMessage(pack(0x90, 60, 100)), kMidiOk);

  stopServer();
  if (GetParam()) startServer();
  // Listing the devices again and again, as a user who opens the list at once.
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(midi->deviceCount(), 0);
    std::this_thread::sleep_for(20ms);
  }
  // A note-off needs no output: whether or not the worker has let the dead
  // one go yet, and whether or not the server is back, nothing is told.
  EXPECT_EQ(midi->shortMessage(pack(0x80, 60, 0)), kMidiOk) << midi->errorText(kMidiNoAudioOutput);
  EXPECT_EQ(midi->close(), kMidiOk);
}

INSTANTIATE_TEST_SUITE_P(BuiltinSynth, ServerThatStops, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "AndStartsAgain" : "ForGood";
                         });

}  // namespace
}  // namespace fretlark
