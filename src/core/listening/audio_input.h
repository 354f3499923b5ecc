#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fretlark {

// The system's audio inputs through RtAudio (PulseAudio, ALSA and JACK, each
// that answers), captured in mono at the device's own rate.
//
// The samples arrive on the audio system's thread, in the block handler given
// to start(), with the moment the block's last sample was captured; the
// handler must return at once (no lock, no allocation, no system call), or the
// sound server drops the program's cycles. Every other call belongs to the UI
// thread. A device that stops delivering (unplugged, its server
// gone) is found by poll() and reported there once.
class AudioInput {
 public:
  struct Device {
    std::string name;  // "system: device", unique in the list
    unsigned channels = 0;
    unsigned rate = 0;  // the device's preferred rate
  };
  // Runs on the audio thread with one block of mono samples.
  using BlockHandler = std::function<void(const float* samples, std::size_t count,
                                          std::chrono::steady_clock::time_point end)>;

  AudioInput();
  ~AudioInput();
  AudioInput(const AudioInput&) = delete;
  AudioInput& operator=(const AudioInput&) = delete;

  // The devices that can record, listed afresh.
  std::vector<Device> devices();

  // Starts capturing from the device called `name` (stopping any capture
  // first). False with errorText() when it is not there or does not start.
  bool start(const std::string& name, BlockHandler onBlock);
  void stop();
  bool running() const;
  unsigned sampleRate() const;
  // The block length the running stream was opened with (blocks may differ).
  unsigned blockFrames() const;
  std::string deviceName() const;

  // The input level since the last call: RMS and peak, 0..1.
  struct Level {
    float rms = 0;
    float peak = 0;
  };
  Level takeLevel();

  // When the running device has stopped delivering (or its system reported an
  // error), the text saying so, once; the capture is stopped by then.
  std::optional<std::string> poll();

  std::string errorText() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fretlark
