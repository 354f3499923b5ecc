#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <sys/types.h>

#include "core/sound/backends/fluid_handles.h"

namespace fretlark {

// One running audio output of the built-in synthesizer. The audio thread
// renders through it; once rendering has stopped it writes silence and never
// touches the synthesizer again, so the synthesizer may go while the driver
// is still shutting down. An output without a synthesizer only proves that
// an output can start.
//
// The output stays open between notes, so that a note is heard within a
// period of being sent, but the synthesizer runs only while it sounds: every
// message wakes it, and once its output has been silent for `sleepFrames` the
// audio thread writes silence without running it. An open stream that only
// writes zeros costs a small fraction of the synthesizer's rendering (which
// runs its reverb and chorus on silence as well).
class AudioOutput {
 public:
  using Clock = std::chrono::steady_clock;

  struct Started {
    std::unique_ptr<AudioOutput> output;
    std::string failures;  // why none started
  };
  // Starts the first of the FluidSynth drivers in `order` that opens,
  // rendering `synth` (or silence, for none). Talks to the sound servers,
  // which can take tens of milliseconds.
  static Started start(fluid_settings_t* settings, fluid_synth_t* synth,
                       const std::vector<std::string>& order, int sleepFrames);

  // Whether a driver will most likely start, judged from what lies on disk
  // without talking to any server.
  static bool inSight(const std::string& driver);

  // Stops the output's rendering at once, then lets its driver go: on a
  // thread of its own where that can take long, never where libjack frees it
  // itself (see the source).
  static void retire(std::unique_ptr<AudioOutput> output);
  // Lets a driver go whose rendering has stopped.
  static void shutDown(std::unique_ptr<AudioOutput> output);

  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;
  ~AudioOutput() = default;

  const std::string& driverName() const { return driverName_; }
  // From now on the audio thread leaves the synthesizer alone; returns once
  // a render in progress has finished.
  void stopRendering();
  // A message is queued in the synthesizer: the next period runs it.
  void wake() { woken_.store(true, std::memory_order_release); }
  // Whether the output runs the synthesizer now, rather than writing silence.
  bool synthesizing() const {
    return awake_.load(std::memory_order_relaxed) || woken_.load(std::memory_order_relaxed);
  }
  // When the driver last asked for audio.
  Clock::time_point renderedAt() const {
    return Clock::time_point{Clock::duration{renderedAt_.load(std::memory_order_relaxed)}};
  }

 private:
  // A socket file: its inode and when it was made (an inode can come back).
  struct SocketId {
    ino_t inode = 0;
    std::int64_t madeNs = 0;
    bool operator==(const SocketId&) const = default;
  };

  AudioOutput(fluid_synth_t* synth, std::string driverName, int sleepFrames);
  static int render(void* data, int len, int nfx, float* fx[], int nout, float* out[]);
  static SocketId jackServerSocketId();
  static bool jackServerGone(const SocketId& server);

  fluid_synth_t* const synth_;
  const std::string driverName_;
  const int sleepFrames_;
  // A JACK output's server, known by its socket: a server started again
  // under the same name is another one.
  SocketId jackServer_;
  std::atomic<bool> retired_{false};
  std::atomic<int> rendering_{0};
  std::atomic<Clock::rep> renderedAt_;
  // Set by every message; the audio thread takes it before it renders.
  std::atomic<bool> woken_{true};
  std::atomic<bool> awake_{false};
  int quietFrames_ = 0;  // the audio thread's own
  // Last, so that it goes first: deleting the driver ends the audio thread
  // that uses everything above.
  FluidDriverPtr driver_;
};

}  // namespace fretlark
