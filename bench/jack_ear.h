#pragma once

#include <jack/jack.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace bench {

// Listens to the built-in synthesizer's JACK output. A thread of its own
// connects to the output whenever it appears (again), so at most the first
// period or two of an output's first note are missed. Once armed it notes
// when the next audible sample will reach the speakers: the start of the
// JACK cycle that carries it, its place in the period and the output's
// playback latency. When the synthesizer plays through another sound system
// that itself plays into JACK (PulseAudio's JACK sink, ALSA's JACK plug-in),
// FRETLARK_BENCH_EAR_PORTS names that system's JACK ports instead, and its
// buffering is timed with the rest.
class JackEar {
 public:
  JackEar();
  ~JackEar();
  JackEar(const JackEar&) = delete;
  JackEar& operator=(const JackEar&) = delete;

  bool ok() const { return client_ != nullptr; }
  // The monotonic time the first audible sample arrived, or 0.
  double heardAt() const { return heardAt_.load(); }
  void arm() {
    heardAt_.store(0);
    armed_.store(true);
  }
  // Whether nothing was heard for `ms`.
  bool quietFor(double ms) const;
  double latencyMs() const { return 1000.0 * latencyFrames_.load() / rate_; }
  // The start of the cycle that carried the last sample heard, and its place there.
  double cycleAt() const { return cycleAt_.load(); }
  double frameMs() const { return 1000.0 * frame_.load() / rate_; }
  double periodMs() const { return client_ ? 1000.0 * jack_get_buffer_size(client_) / rate_ : NAN; }

 private:
  static const char* listenedPorts();
  void connect();
  void readLatency();
  static int process(jack_nframes_t frames, void* arg);

  jack_client_t* client_ = nullptr;
  jack_port_t* port_ = nullptr;
  double rate_ = 48000;
  std::thread watcher_;
  std::atomic<bool> stop_{false}, armed_{true};
  std::atomic<double> heardAt_{0}, lastLoud_{0};
  std::atomic<jack_nframes_t> latencyFrames_{0};
  std::atomic<double> cycleAt_{0};
  std::atomic<int> frame_{0};
};

}  // namespace bench
