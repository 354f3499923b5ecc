// The real MIDI backend where no sound server answers: what it says about
// devices that are not open, and how the built-in synthesizer fails when it
// finds no audio output, or a JACK server's socket with no server behind it.

#include <gtest/gtest.h>
#include <jack/jack.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "core/sound/backends/builtin_synth.h"
#include "core/sound/backends/real_midi_backend.h"
#include "core/sound/backends/sound_log.h"
#include "core/sound/midi_backend.h"
#include "support/environment.h"
#include "support/sound_basics.h"

namespace fretlark {
namespace {

using testing::kSlowStateLimit;
using testing::NoPulseNoAlsa;
using testing::pack;
using testing::ScopedEnv;

TEST(SystemMidiBackend, AnswersForDevicesThatAreNotOpen) {
  auto midi = makeSystemMidiBackend();
  std::string name;
  ASSERT_EQ(midi->deviceName(-1, name), kMidiOk);
  EXPECT_EQ(name, "Built-in Synthesizer");
  const int count = midi->deviceCount();
  EXPECT_EQ(midi->deviceName(count, name), kMidiBadDevice);
  EXPECT_EQ(midi->deviceName(-2, name), kMidiBadDevice);
  EXPECT_EQ(midi->open(count), kMidiBadDevice);
  EXPECT_EQ(midi->open(-2), kMidiBadDevice);
  EXPECT_EQ(midi->shortMessage(pack(0x90, 60, 27)), kMidiNotOpen);
  EXPECT_EQ(midi->errorText(kMidiNotOpen), "No MIDI device is open.");
  EXPECT_EQ(midi->close(), kMidiNotOpen);
}

TEST(SystemMidiBackend, BuiltinSynthWithoutAudioOutputFailsQuietlyWithAClearText) {
  // The backend itself must keep libjack from starting a server.
  ScopedEnv noStart("JACK_NO_START_SERVER", std::nullopt);
  const std::string absent = "fretlark-absent-" + std::to_string(getpid());
  ScopedEnv server("JACK_DEFAULT_SERVER", absent);
  NoPulseNoAlsa noOutput;

  ::testing::internal::CaptureStderr();
  auto midi = makeSystemMidiBackend();
  ASSERT_NE(std::getenv("JACK_NO_START_SERVER"), nullptr);
  EXPECT_STREQ(std::getenv("JACK_NO_START_SERVER"), "1");

  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_EQ(midi->open(-1), kMidiNoAudioOutput);
    const std::string text = midi->errorText(kMidiNoAudioOutput);
    EXPECT_EQ(text.rfind("The built-in synthesizer could not start an audio output: ", 0), 0)
        << text;
    for (const char* driver : {"pulseaudio", "alsa", "jack"})
      EXPECT_NE(text.find(driver), std::string::npos) << text;
    // Nothing stays half open.
    EXPECT_EQ(midi->shortMessage(pack(0x90, 60, 27)), kMidiNotOpen);
  }
  midi->deviceCount();
  midi.reset();
  // None of the libraries printed anything on their own.
  const std::string printed = ::testing::internal::GetCapturedStderr();
  if (!sound_log::debugEnabled()) {
    EXPECT_EQ(printed, "");
  }

  jack_status_t status{};
  jack_client_t* probe =
      jack_client_open("fretlark-probe", jack_options_t(JackNoStartServer | JackServerName),
                       &status, absent.c_str());
  EXPECT_EQ(probe, nullptr) << "a JACK server was started";
  if (probe != nullptr) jack_client_close(probe);
}

TEST(BuiltinSynthOutput, AServerThatSeemsThereButIsNotGivesOneErrorForTheNoteAndDropsIt) {
  // A socket where a JACK server's would be, with no server behind it (as a
  // server that was killed leaves it): the open trusts it, the first note finds out.
  const testing::NoSoundServers onlyJack;
  const std::string& name = onlyJack.absentJackServer();
  const std::string path = "/dev/shm/jack_" + name + "_" + std::to_string(getuid()) + "_0";
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0)
      << std::strerror(errno);

  BuiltinSynth::Options options;
  options.audioDrivers = {"jack"};
  BuiltinSynth synth(options);
  ASSERT_EQ(synth.open(), kMidiOk) << synth.errorDetail();
  // The note comes while the SoundFont still loads, or after: either way its
  // failure is told once, by the note itself or by the next message.
  std::vector<int> codes = {synth.send(0xC0, 24, 0), synth.send(0x90, 60, 27)};
  ASSERT_TRUE(synth.waitUntilReady(kSlowStateLimit));
  codes.push_back(synth.send(0xB0, 7, 100));
  codes.push_back(synth.send(0xB0, 7, 100));
  EXPECT_EQ(std::count(codes.begin(), codes.end(), kMidiNoAudioOutput), 1)
      << codes[1] << " " << codes[2] << " " << codes[3];
  EXPECT_EQ(std::count(codes.begin(), codes.end(), kMidiOk), 3);
  EXPECT_NE(synth.errorDetail().find("jack: "), std::string::npos) << synth.errorDetail();
  EXPECT_EQ(synth.activeVoices(), 0) << "a note that could not be heard was kept";
  EXPECT_FALSE(synth.audioRunning());
  // Every later note tries again and says so, at the message after it.
  EXPECT_EQ(synth.send(0x90, 62, 27), kMidiOk);
  ASSERT_TRUE(synth.waitUntilReady(kSlowStateLimit));
  EXPECT_EQ(synth.send(0xB0, 7, 100), kMidiNoAudioOutput);
  EXPECT_EQ(synth.activeVoices(), 0) << "a note that could not be heard was kept";
  synth.close();
  close(fd);
  unlink(path.c_str());
}

}  // namespace
}  // namespace fretlark
