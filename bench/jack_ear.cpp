#include "bench/jack_ear.h"

#include <chrono>
#include <cstdlib>

#include "bench/bench_clock.h"

namespace bench {

JackEar::JackEar() {
  client_ = jack_client_open("fretlark-bench-ear", JackNoStartServer, nullptr);
  if (!client_) return;
  rate_ = jack_get_sample_rate(client_);
  port_ = jack_port_register(client_, "in", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
  jack_set_process_callback(client_, &JackEar::process, this);
  if (!port_ || jack_activate(client_) != 0) {
    jack_client_close(client_);
    client_ = nullptr;
    return;
  }
  watcher_ = std::thread([this] {
    for (int turn = 0; !stop_; ++turn) {
      if (!jack_port_connected(port_)) connect();
      // JACK works the latency out after a connection is made.
      if (turn % 100 == 0) readLatency();
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
  });
}

JackEar::~JackEar() {
  stop_ = true;
  if (watcher_.joinable()) watcher_.join();
  if (client_) jack_client_close(client_);
}

bool JackEar::quietFor(double ms) const {
  return monotonicMs() - lastLoud_.load() >= ms;
}

const char* JackEar::listenedPorts() {
  const char* chosen = std::getenv("FRETLARK_BENCH_EAR_PORTS");
  return chosen != nullptr && *chosen != '\0' ? chosen : "^Fretlark[^:]*:";
}

void JackEar::connect() {
  if (const char** ports =
          jack_get_ports(client_, listenedPorts(), JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput)) {
    if (ports[0] && jack_connect(client_, ports[0], jack_port_name(port_)) == 0) readLatency();
    jack_free(ports);
  }
}

// The playback latency of the synthesizer's output: from its cycle to the speakers.
void JackEar::readLatency() {
  if (const char** ports =
          jack_get_ports(client_, listenedPorts(), JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput)) {
    if (ports[0]) {
      jack_latency_range_t range{};
      jack_port_get_latency_range(jack_port_by_name(client_, ports[0]), JackPlaybackLatency,
                                  &range);
      latencyFrames_.store(range.max);
    }
    jack_free(ports);
  }
}

int JackEar::process(jack_nframes_t frames, void* arg) {
  auto* self = static_cast<JackEar*>(arg);
  const double now = monotonicMs();
  const double cycleStart =
      now - 1000.0 * jack_frames_since_cycle_start(self->client_) / self->rate_;
  const auto* in = static_cast<const float*>(jack_port_get_buffer(self->port_, frames));
  // The output is digital silence between notes, so the first sample above
  // -80 dBFS is the note's first. (A guitar sample's own attack takes a
  // few milliseconds more to pass -60 dBFS, as a plucked string does.)
  for (jack_nframes_t i = 0; i < frames; ++i)
    if (std::fabs(in[i]) > 1e-4f) {
      self->lastLoud_.store(now);
      if (self->armed_.exchange(false)) {
        self->cycleAt_.store(cycleStart);
        self->frame_.store(static_cast<int>(i));
        self->heardAt_.store(cycleStart + 1000.0 * (i + self->latencyFrames_.load()) / self->rate_);
      }
      break;
    }
  return 0;
}

}  // namespace bench
