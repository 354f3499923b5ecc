// The real MIDI backend: the built-in synthesizer rendered offline, and the
// system ports over a real JACK server (jackd with its dummy backend) that the
// fixture starts and stops itself.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <jack/jack.h>
#include <jack/midiport.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/settings/settings.h"
#include "core/sound/backends/builtin_synth.h"
#include "core/sound/backends/real_midi_backend.h"
#include "core/sound/backends/sound_log.h"
#include "core/sound/midi_backend.h"
#include "gui/app/application.h"
#include "gui/app/main_window.h"
#include "gui/windows/sound_settings/sound_settings_window.h"
#include "gui/windows/staff/staff_window.h"
#include "support/test_program.h"
#include "testing/scripted_platform.h"

extern char** environ;

namespace fretlark {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

constexpr float kAudible = 0.01f;  // -40 dBFS

std::uint32_t pack(int status, int data1, int data2 = 0) {
  return static_cast<std::uint32_t>(status | data1 << 8 | data2 << 16);
}

double dbfs(float level) {
  return 20.0 * std::log10(std::max(level, 1e-9f));
}

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

// Ends the test program when a step that must never wait without bound still
// runs after `limit`: a hang fails at once instead of stalling the test run.
class Watchdog {
 public:
  Watchdog(std::chrono::seconds limit, std::string what)
      : thread_([this, limit, what = std::move(what)] {
          std::unique_lock lock(mutex_);
          if (!finishedInTime_.wait_for(lock, limit, [this] { return finished_; })) {
            std::fprintf(stderr, "FAILED: still waiting after %lld s: %s\n",
                         static_cast<long long>(limit.count()), what.c_str());
            std::_Exit(1);
          }
        }) {}
  ~Watchdog() {
    {
      std::lock_guard lock(mutex_);
      finished_ = true;
    }
    finishedInTime_.notify_all();
    thread_.join();
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

 private:
  std::mutex mutex_;
  std::condition_variable finishedInTime_;
  bool finished_ = false;
  std::thread thread_;
};

// Sets (or, with nullopt, removes) an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(std::string name, std::optional<std::string> value) : name_(std::move(name)) {
    if (const char* old = std::getenv(name_.c_str())) old_ = old;
    if (value)
      setenv(name_.c_str(), value->c_str(), 1);
    else
      unsetenv(name_.c_str());
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_.c_str(), old_->c_str(), 1);
    else
      unsetenv(name_.c_str());
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

// Takes PulseAudio and ALSA out of this process's reach, so that the built-in
// synthesizer finds no output there, whatever the machine has.
class NoPulseNoAlsa {
 public:
  NoPulseNoAlsa()
      : pulse_("PULSE_SERVER", "unix:/nonexistent/fretlark/pulse"),
        alsa_("ALSA_CONFIG_PATH", emptyFile("fretlark-empty-alsa.conf")) {}

 private:
  static std::string emptyFile(const char* name) {
    const auto path = std::filesystem::path(::testing::TempDir()) / name;
    std::ofstream{path};
    return path.string();
  }

  ScopedEnv pulse_;
  ScopedEnv alsa_;
};

// ---------------------------------------------------------------------------
// The built-in synthesizer, rendered offline

constexpr int kBlock = BuiltinSynth::kSampleRate / 1000;  // 1 ms

struct Level {
  float peak = 0;
  double rms = 0;
};

// Renders `ms` milliseconds and measures them.
Level renderMs(BuiltinSynth& synth, int ms) {
  std::vector<float> left(kBlock), right(kBlock);
  Level level;
  double sum = 0;
  for (int i = 0; i < ms; ++i) {
    EXPECT_EQ(synth.render(kBlock, left.data(), right.data()), kMidiOk);
    for (int k = 0; k < kBlock; ++k) {
      level.peak = std::max({level.peak, std::fabs(left[k]), std::fabs(right[k])});
      sum += double(left[k]) * left[k] + double(right[k]) * right[k];
    }
  }
  level.rms = std::sqrt(sum / (2.0 * kBlock * std::max(ms, 1)));
  return level;
}

// Bank 0, nylon-string guitar, then middle C at velocity 27 (what the program plays).
void playQuietGuitarNote(BuiltinSynth& synth) {
  EXPECT_EQ(synth.send(0xB0, 0, 0), kMidiOk);
  EXPECT_EQ(synth.send(0xC0, 24, 0), kMidiOk);
  EXPECT_EQ(synth.send(0x90, 60, 27), kMidiOk);
}

BuiltinSynth::Options offline(std::vector<std::string> soundFonts) {
  BuiltinSynth::Options options;
  options.mode = BuiltinSynth::Mode::Offline;
  options.soundFonts = std::move(soundFonts);
  return options;
}

class QuietNote : public ::testing::TestWithParam<std::string> {};

TEST_P(QuietNote, IsClearlyAudibleWithoutClipping) {
  BuiltinSynth synth(offline({GetParam()}));
  ASSERT_EQ(synth.open(), kMidiOk) << synth.errorDetail();
  EXPECT_EQ(synth.soundFont(), GetParam());
  playQuietGuitarNote(synth);
  const Level level = renderMs(synth, 500);
  EXPECT_GT(level.peak, kAudible) << "peak " << dbfs(level.peak) << " dBFS";
  EXPECT_LT(level.peak, 1.0f) << "peak " << dbfs(level.peak) << " dBFS";
}

INSTANTIATE_TEST_SUITE_P(EachGeneralMidiSoundFont, QuietNote,
                         ::testing::ValuesIn(BuiltinSynth::defaultSoundFonts()),
                         [](const auto& info) {
                           std::string name = std::filesystem::path(info.param).stem().string();
                           std::erase_if(name, [](unsigned char c) { return !std::isalnum(c); });
                           return name;
                         });

struct Release {
  const char* name;
  std::uint8_t status, data1, data2;
  bool stopsAtOnce;  // all sound off cuts the voice; the others let it ring out
};

class ReleasedNote : public ::testing::TestWithParam<Release> {};

TEST_P(ReleasedNote, FallsSilent) {
  const Release& release = GetParam();
  // The same note left sounding is the yardstick: a guitar fades by itself.
  BuiltinSynth held(offline(BuiltinSynth::defaultSoundFonts()));
  BuiltinSynth released(offline(BuiltinSynth::defaultSoundFonts()));
  ASSERT_EQ(held.open(), kMidiOk) << held.errorDetail();
  ASSERT_EQ(released.open(), kMidiOk) << released.errorDetail();
  playQuietGuitarNote(held);
  playQuietGuitarNote(released);
  renderMs(held, 300);
  const Level before = renderMs(released, 300);
  ASSERT_GT(before.peak, kAudible);

  ASSERT_EQ(released.send(release.status, release.data1, release.data2), kMidiOk);
  renderMs(held, 2);
  renderMs(released, 2);
  const Level heldNext = renderMs(held, 20);
  const Level releasedNext = renderMs(released, 20);
  if (release.stopsAtOnce) {
    EXPECT_EQ(released.activeVoices(), 0);
    // What is left is the reverb's tail, far below the note.
    EXPECT_LT(releasedNext.rms, heldNext.rms / 5)
        << dbfs(releasedNext.rms) << " dBFS against " << dbfs(heldNext.rms) << " dBFS held";
  } else {
    // The note rings out through its release instead of stopping dead...
    EXPECT_GT(releasedNext.rms, heldNext.rms / 5)
        << dbfs(releasedNext.rms) << " dBFS against " << dbfs(heldNext.rms) << " dBFS held";
    // ...and has faded a second later.
    renderMs(held, 1000);
    renderMs(released, 1000);
    const Level heldLate = renderMs(held, 200);
    const Level releasedLate = renderMs(released, 200);
    EXPECT_LT(releasedLate.rms, heldLate.rms / 10)
        << dbfs(releasedLate.rms) << " dBFS against " << dbfs(heldLate.rms) << " dBFS held";
    EXPECT_EQ(released.activeVoices(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Messages, ReleasedNote,
                         ::testing::Values(Release{"NoteOff", 0x80, 60, 0, false},
                                           Release{"NoteOnVelocityZero", 0x90, 60, 0, false},
                                           Release{"AllNotesOff", 0xB0, 123, 0, false},
                                           Release{"AllSoundOff", 0xB0, 120, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BuiltinSynthRelease, ANoteOffLeavesExactSilenceOnceTheReleaseIsOver) {
  // Without reverb and chorus nothing rings on after the last voice.
  BuiltinSynth::Options options = offline(BuiltinSynth::defaultSoundFonts());
  options.effects = false;
  BuiltinSynth synth(options);
  ASSERT_EQ(synth.open(), kMidiOk) << synth.errorDetail();
  playQuietGuitarNote(synth);
  ASSERT_GT(renderMs(synth, 300).peak, kAudible);

  ASSERT_EQ(synth.send(0x80, 60, 0), kMidiOk);
  EXPECT_GT(renderMs(synth, 5).peak, 0.0f) << "the note rings out through its release";
  int releaseMs = 5;
  while (synth.activeVoices() > 0 && releaseMs < 3000) {
    renderMs(synth, 10);
    releaseMs += 10;
  }
  ASSERT_EQ(synth.activeVoices(), 0) << "still sounding " << releaseMs << " ms after the note-off";
  std::vector<float> left(kBlock), right(kBlock);
  for (int ms = 0; ms < 200; ++ms) {
    ASSERT_EQ(synth.render(kBlock, left.data(), right.data()), kMidiOk);
    for (int k = 0; k < kBlock; ++k) {
      ASSERT_EQ(left[k], 0.0f) << ms << " ms after the release (" << releaseMs << " ms)";
      ASSERT_EQ(right[k], 0.0f) << ms << " ms after the release (" << releaseMs << " ms)";
    }
  }
}

TEST(BuiltinSynthSoundFont, FallsBackAndNeverTakesACompressedOne) {
  const std::string fallback = BuiltinSynth::defaultSoundFonts().back();
  const auto compressed = std::filesystem::path(::testing::TempDir()) / "fretlark-gm.sf3";
  std::filesystem::remove(compressed);
  std::filesystem::create_symlink(fallback, compressed);

  BuiltinSynth first(offline({"/nonexistent/FluidR3_GM.sf2", compressed.string(), fallback}));
  ASSERT_EQ(first.open(), kMidiOk) << first.errorDetail();
  EXPECT_EQ(first.soundFont(), fallback);

  BuiltinSynth none(offline({"/nonexistent/FluidR3_GM.sf2", compressed.string()}));
  EXPECT_EQ(none.open(), kMidiNoSoundFont);
  EXPECT_FALSE(none.isOpen());
  EXPECT_NE(none.errorDetail().find("compressed"), std::string::npos) << none.errorDetail();
  EXPECT_EQ(none.send(0x90, 60, 27), kMidiNotOpen);
  std::filesystem::remove(compressed);
}

// ---------------------------------------------------------------------------
// The backend without any server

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

// ---------------------------------------------------------------------------
// A real JACK server

#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_ignore_thread_begin();
extern "C" void __tsan_ignore_thread_end();
#endif

// The JACK server runs the clients of a graph one after the other in each
// cycle, waking each through semaphores in shared memory that
// ThreadSanitizer cannot see. The receiver reads port buffers that other
// clients of this process (the program's outputs) write: its process
// callback is kept out of the race detection (its atomics still order it).
struct PortBuffersOrderedByJack {
#if defined(__SANITIZE_THREAD__)
  PortBuffersOrderedByJack() {
    __tsan_ignore_thread_begin();
  }
  ~PortBuffersOrderedByJack() {
    __tsan_ignore_thread_end();
  }
#endif
};

// A JACK client with one MIDI input and one audio input. The process callback
// hands every MIDI event and the loudest sample to the test without locks.
class JackReceiver {
 public:
  explicit JackReceiver(const std::string& name) {
    client_ = jack_client_open(name.c_str(), JackNoStartServer, nullptr);
    if (client_ == nullptr) return;
    midi_ = jack_port_register(client_, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    audio_ = jack_port_register(client_, "audio", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    jack_set_process_callback(client_, &JackReceiver::process, this);
    jack_on_info_shutdown(client_, &JackReceiver::onShutdown, this);
    if (midi_ == nullptr || audio_ == nullptr || jack_activate(client_) != 0) close();
  }
  ~JackReceiver() { close(); }

  bool ok() const { return client_ != nullptr; }
  jack_client_t* client() const { return client_; }
  std::string midiPort() const { return jack_port_name(midi_); }
  std::string audioPort() const { return jack_port_name(audio_); }

  void close() {
    if (client_ != nullptr) jack_client_close(client_);
    client_ = nullptr;
  }

  // The MIDI events received since the last call.
  std::vector<Bytes> take() {
    std::vector<Bytes> events;
    const std::size_t end = written_.load(std::memory_order_acquire);
    for (; read_ < end; ++read_) {
      const Event& e = ring_[read_ % ring_.size()];
      events.emplace_back(e.bytes.begin(), e.bytes.begin() + e.size);
    }
    return events;
  }

  float peak() const { return peak_.load(); }
  void resetPeak() { peak_.store(0); }
  // How often the audio input turned audible after at least 50 ms of
  // silence; what sounds from the first moment counts as a start too.
  int onsets() const { return onsets_.load(); }

  // Whether this process has seen the server stop. The client must then be
  // closed before any other client of the process opens: libjack deletes the
  // clients of a stopped server at the next open.
  bool serverGone() const { return serverGone_.load(); }

 private:
  struct Event {
    std::size_t size;
    std::array<std::uint8_t, 8> bytes;
  };

  static int process(jack_nframes_t frames, void* arg) {
    auto* self = static_cast<JackReceiver*>(arg);
    const PortBuffersOrderedByJack ordered;
    void* midi = jack_port_get_buffer(self->midi_, frames);
    const std::uint32_t count = jack_midi_get_event_count(midi);
    std::size_t at = self->written_.load(std::memory_order_relaxed);
    for (std::uint32_t i = 0; i < count; ++i) {
      jack_midi_event_t event;
      if (jack_midi_event_get(&event, midi, i) != 0) continue;
      Event& e = self->ring_[at % self->ring_.size()];
      e.size = std::min(event.size, e.bytes.size());
      std::copy_n(event.buffer, e.size, e.bytes.begin());
      ++at;
    }
    self->written_.store(at, std::memory_order_release);

    const auto* audio = static_cast<const float*>(jack_port_get_buffer(self->audio_, frames));
    float loudest = 0;
    for (jack_nframes_t i = 0; i < frames; ++i) {
      const float level = std::fabs(audio[i]);
      loudest = std::max(loudest, level);
      if (level > kHeard) {
        if (self->quietFrames_ >= kGapFrames) self->onsets_.fetch_add(1);
        self->quietFrames_ = 0;
      } else if (self->quietFrames_ < kGapFrames) {
        ++self->quietFrames_;
      }
    }
    float seen = self->peak_.load();
    while (loudest > seen && !self->peak_.compare_exchange_weak(seen, loudest)) {
    }
    return 0;
  }

  static void onShutdown(jack_status_t, const char*, void* arg) {
    static_cast<JackReceiver*>(arg)->serverGone_.store(true);
  }

  jack_client_t* client_ = nullptr;
  jack_port_t* midi_ = nullptr;
  jack_port_t* audio_ = nullptr;
  std::array<Event, 4096> ring_{};
  std::atomic<std::size_t> written_{0};
  std::size_t read_ = 0;
  std::atomic<float> peak_{0};
  std::atomic<bool> serverGone_{false};
  static constexpr float kHeard = 1e-3f;         // -60 dBFS
  static constexpr int kGapFrames = 48000 / 20;  // 50 ms
  int quietFrames_ = kGapFrames;
  std::atomic<int> onsets_{0};
};

std::optional<std::string> findInPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    const auto candidate = std::filesystem::path(dir) / program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return std::nullopt;
}

// Starts `jackd -n NAME -d dummy -r 48000 -p 256` for each test, points this
// process at it, and kills it by its process id afterwards.
class JackServer : public ::testing::Test {
 protected:
  void SetUp() override {
    sound_log::install();  // JACK's complaints while the server starts stay quiet
    static int serial = 0;
    name_ = "fretlark-test-" + std::to_string(getpid()) + "-" + std::to_string(++serial);
    log_ = std::filesystem::path(::testing::TempDir()) / (name_ + ".log");
    server_.emplace("JACK_DEFAULT_SERVER", name_);
    noStart_.emplace("JACK_NO_START_SERVER", "1");
    startServer();
  }

  void TearDown() override {
    stopServer();
    noStart_.reset();
    server_.reset();
    std::filesystem::remove(log_);
  }

  void startServer() {
    const auto jackd = findInPath("jackd");
    ASSERT_TRUE(jackd) << "jackd is not installed (Debian package jackd2): the MIDI transport "
                          "tests need a real JACK server";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<std::string> args = {*jackd, "-n",    name_, "-d", "dummy",
                                     "-r",   "48000", "-p",  "256"};
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int spawned = posix_spawn(&pid_, jackd->c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_EQ(spawned, 0) << "jackd could not be started: " << std::strerror(spawned);

    const bool up = waitUntil(
        [this] {
          if (exited()) return true;
          jack_client_t* probe = jack_client_open("fretlark-probe", JackNoStartServer, nullptr);
          if (probe != nullptr) jack_client_close(probe);
          return probe != nullptr;
        },
        10s);
    ASSERT_TRUE(up && !exited()) << "jackd did not come up:\n" << serverLog();
  }

  void stopServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    // A server a failed test left stopped must run to end on its own, or a
    // SIGKILL would leave its slot in JACK's table of servers taken.
    kill(pid_, SIGCONT);
    if (!waitUntil([this] { return exited(); }, 5s)) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    pid_ = 0;
  }

  bool exited() {
    if (pid_ <= 0) return true;
    if (waitpid(pid_, nullptr, WNOHANG) != pid_) return false;
    pid_ = 0;
    return true;
  }

  std::string serverLog() const {
    std::ifstream in(log_);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  static int findDevice(MidiBackend& midi, const std::string& port) {
    const int count = midi.deviceCount();
    for (int i = 0; i < count; ++i) {
      std::string name;
      if (midi.deviceName(i, name) == kMidiOk && name == port) return i;
    }
    return -1;
  }

  static std::string deviceList(MidiBackend& midi) {
    std::string list;
    for (int i = 0; i < midi.deviceCount(); ++i) {
      std::string name;
      midi.deviceName(i, name);
      list += "\n  " + std::to_string(i) + ": " + name;
    }
    return list;
  }

  // The first messages after a connection can be lost: repeat a harmless one
  // (reset all controllers on channel 16) until it arrives, then start afresh.
  static bool sync(MidiBackend& midi, JackReceiver& rx) {
    return waitUntil(
        [&] {
          if (midi.shortMessage(pack(0xBF, 121, 0)) != kMidiOk) return false;
          std::this_thread::sleep_for(20ms);
          const auto events = rx.take();
          return std::find(events.begin(), events.end(), Bytes{0xBF, 121, 0}) != events.end();
        },
        3s);
  }

  // Everything up to and including one more sync message.
  static std::vector<Bytes> receivedUntilSync(MidiBackend& midi, JackReceiver& rx) {
    std::vector<Bytes> got;
    EXPECT_EQ(midi.shortMessage(pack(0xBF, 121, 0)), kMidiOk);
    waitUntil(
        [&] {
          for (auto& event : rx.take()) got.push_back(std::move(event));
          return !got.empty() && got.back() == Bytes{0xBF, 121, 0};
        },
        2s);
    if (!got.empty() && got.back() == Bytes{0xBF, 121, 0}) got.pop_back();
    return got;
  }

  std::string name_;
  std::filesystem::path log_;
  pid_t pid_ = 0;
  std::optional<ScopedEnv> server_;
  std::optional<ScopedEnv> noStart_;
};

TEST_F(JackServer, PortReceivesExactlyTheBytesSent) {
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

TEST_F(JackServer, PortThatVanishesAnswersWithAnErrorAndComesBack) {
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

TEST_F(JackServer, DeviceNumbersHoldUntilTheNextListing) {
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

TEST_F(JackServer, SendsToAServerThatStalledFailInsteadOfWaiting) {
  JackReceiver rx("fretlark-rx");
  ASSERT_TRUE(rx.ok());
  auto midi = makeSystemMidiBackend();
  const int device = findDevice(*midi, rx.midiPort());
  ASSERT_GE(device, 0) << deviceList(*midi);
  ASSERT_EQ(midi->open(device), kMidiOk) << midi->errorText(kMidiOpenFailed);
  ASSERT_TRUE(sync(*midi, rx));

  // A server that runs no cycles drains nothing: far more messages than any
  // buffer holds.
  ASSERT_EQ(kill(pid_, SIGSTOP), 0);
  // The stop reaches the server's threads a moment later; a cycle run in
  // between would drain the buffer after the first failure.
  ASSERT_TRUE(waitUntil([this] { return allThreadsStopped(pid_); }, 5s));
  std::vector<int> codes;
  {
    Watchdog watchdog(60s, "a send to a stalled JACK server");
    for (int i = 0; i < 20000; ++i) codes.push_back(midi->shortMessage(pack(0x90, 60, 27)));
  }
  ASSERT_EQ(kill(pid_, SIGCONT), 0);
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

// Connects the receiver's audio input to the synthesizer's first output.
bool listenTo(JackReceiver& rx) {
  const auto outputs = synthOutputs(rx.client());
  return !outputs.empty() &&
         jack_connect(rx.client(), outputs.front().c_str(), rx.audioPort().c_str()) == 0;
}

TEST_F(JackServer, BuiltinSynthPlaysThroughJackWithItsOutputStartedBeforeTheFirstNote) {
  NoPulseNoAlsa onlyJack;
  JackReceiver rx("fretlark-ear");
  ASSERT_TRUE(rx.ok());
  auto midi = makeSystemMidiBackend();
  ASSERT_EQ(midi->open(-1), kMidiOk) << midi->errorText(kMidiNoAudioOutput);

  // Sent at once, while the SoundFont is still loading: held, then played.
  EXPECT_EQ(midi->shortMessage(pack(0xB0, 0, 0)), kMidiOk);
  EXPECT_EQ(midi->shortMessage(pack(0xC0, 24)), kMidiOk);
  // The output starts once the SoundFont is loaded, so the first note finds it running.
  ASSERT_TRUE(waitUntil([&] { return listenTo(rx); }, 10s)) << "the synthesizer has no JACK output";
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
class SleepingOutput : public JackServer, public ::testing::WithParamInterface<bool> {};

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
  ASSERT_TRUE(synth.waitUntilReady(10s));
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

TEST(BuiltinSynthOutput, AServerThatSeemsThereButIsNotGivesOneErrorForTheNoteAndDropsIt) {
  // A socket where a JACK server's would be, with no server behind it (as a
  // server that was killed leaves it): the open trusts it, the first note finds out.
  NoPulseNoAlsa onlyJack;
  const std::string name = "fretlark-stale-" + std::to_string(getpid());
  ScopedEnv server("JACK_DEFAULT_SERVER", name);
  ScopedEnv noStart("JACK_NO_START_SERVER", "1");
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
  ASSERT_TRUE(synth.waitUntilReady(10s));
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
  ASSERT_TRUE(synth.waitUntilReady(10s));
  EXPECT_EQ(synth.send(0xB0, 7, 100), kMidiNoAudioOutput);
  EXPECT_EQ(synth.activeVoices(), 0) << "a note that could not be heard was kept";
  synth.close();
  close(fd);
  unlink(path.c_str());
}

TEST_F(JackServer, BuiltinSynthLetsADeadOutputGoAndStartsAgainWithTheServer) {
  BuiltinSynth::Options options;
  options.audioDrivers = {"jack"};
  BuiltinSynth synth(options);
  ASSERT_EQ(synth.open(), kMidiOk) << synth.errorDetail();
  ASSERT_TRUE(synth.waitUntilReady(10s));
  EXPECT_EQ(synth.send(0x90, 60, 100), kMidiOk);
  const int voicesOfOneNote = synth.activeVoices();
  EXPECT_GT(voicesOfOneNote, 0);

  stopServer();
  EXPECT_TRUE(waitUntil([&] { return !synth.audioRunning(); }, 10s)) << "the dead output was kept";
  // The note cut off with the server does not come back with the next output.
  EXPECT_EQ(synth.activeVoices(), 0);
  // The next note has the worker try an output; its failure comes with the next message.
  EXPECT_EQ(synth.send(0x90, 62, 100), kMidiOk);
  ASSERT_TRUE(synth.waitUntilReady(10s));
  EXPECT_EQ(synth.send(0xB0, 7, 100), kMidiNoAudioOutput);
  EXPECT_NE(synth.errorDetail().find("jack: "), std::string::npos) << synth.errorDetail();
  EXPECT_EQ(synth.activeVoices(), 0) << "a note that could not be heard was kept";

  startServer();
  EXPECT_EQ(synth.send(0x90, 60, 100), kMidiOk) << synth.errorDetail();
  ASSERT_TRUE(synth.waitUntilReady(10s));
  EXPECT_TRUE(synth.audioRunning()) << synth.errorDetail();
  EXPECT_EQ(synth.activeVoices(), voicesOfOneNote);
  synth.close();
}

// The Devices list opens a JACK client of its own to list the ports. Right
// after the server has stopped under the built-in synthesizer's output (and
// perhaps started again), that client must not meet the output's dead client
// still open in this process.
class ServerThatStops : public JackServer, public ::testing::WithParamInterface<bool> {};

TEST_P(ServerThatStops, LeavesTheDevicesListSafeAtOnce) {
  NoPulseNoAlsa onlyJack;
  auto midi = makeSystemMidiBackend();
  ASSERT_EQ(midi->open(-1), kMidiOk) << midi->errorText(kMidiNoAudioOutput);
  ASSERT_EQ(midi->shortMessage(pack(0xC0, 24)), kMidiOk);
  ASSERT_TRUE(waitUntil(
      [&] {
        jack_client_t* probe = jack_client_open("fretlark-probe", JackNoStartServer, nullptr);
        if (probe == nullptr) return false;
        const bool running = !synthOutputs(probe).empty();
        jack_client_close(probe);
        return running;
      },
      10s))
      << "the synthesizer has no JACK output";
  ASSERT_EQ(midi->shortMessage(pack(0x90, 60, 100)), kMidiOk);

  stopServer();
  if (GetParam()) startServer();
  // Listing the devices again and again, as a user who opens the list at once.
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(midi->deviceCount(), 0);
    std::this_thread::sleep_for(20ms);
  }
  // With the server gone for good, the lost output may be told with this
  // message, depending on whether the worker has met it yet.
  const int noteOff = midi->shortMessage(pack(0x80, 60, 0));
  if (GetParam())
    EXPECT_EQ(noteOff, kMidiOk);
  else
    EXPECT_TRUE(noteOff == kMidiOk || noteOff == kMidiNoAudioOutput) << noteOff;
  EXPECT_EQ(midi->close(), kMidiOk);
}

INSTANTIATE_TEST_SUITE_P(BuiltinSynth, ServerThatStops, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "AndStartsAgain" : "ForGood";
                         });

// ---------------------------------------------------------------------------
// The program over a JACK server that stops under it

int letterIndex(const QString& letter) {
  return QStringLiteral("CDEFGAB").indexOf(letter);
}

// The whole program (its real windows, scripted surroundings) with its real
// MIDI backend, started with sound on and the port of a receiver as its
// device. There is no ALSA sequencer and no PulseAudio: the Devices list holds
// the built-in synthesizer and the server's ports.
class ProgramOverJack : public JackServer {
 protected:
  void SetUp() override {
    JackServer::SetUp();
    if (HasFatalFailure()) return;
    fretlark::testing::qtApp();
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
    JackServer::TearDown();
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
    stopServer();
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
    startServer();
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

  NoPulseNoAlsa onlyJack_;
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
