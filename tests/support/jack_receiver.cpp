/*
 * Collects what the program under test sends to a JACK client of the test, and drives a
 * MidiBackend against that client. JACK's process callback copies each MIDI event into a fixed
 * ring and publishes the count with a release store. take() runs on the test thread and reads up
 * to that count with an acquire load, so written_ is the only index both threads touch. The same
 * callback tracks the loudest sample and counts onsets. sync drains everything received before it,
 * so receivedUntilSync then sees only later messages.
 */
#include "support/jack_receiver.h"

#include <gtest/gtest.h>
#include <jack/midiport.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "support/jack_server.h"

#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_ignore_thread_begin();
extern "C" void __tsan_ignore_thread_end();
#endif

namespace fretlark::testing {
namespace {

using namespace std::chrono_literals;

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

// Reset all controllers on channel 16 as it arrives: the same bytes that sync and
// receivedUntilSync send through pack.
const Bytes kSync{0xBF, 121, 0};

}  // namespace

JackReceiver::JackReceiver(const std::string& name) {
  client_ = jack_client_open(name.c_str(), JackNoStartServer, nullptr);
  if (client_ == nullptr) return;
  midi_ = jack_port_register(client_, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
  audio_ = jack_port_register(client_, "audio", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
  jack_set_process_callback(client_, &JackReceiver::process, this);
  jack_on_info_shutdown(client_, &JackReceiver::onShutdown, this);
  // Any failed registration or activation closes the client, so ok() reports false for a
  // half-built receiver.
  if (midi_ == nullptr || audio_ == nullptr || jack_activate(client_) != 0) close();
}

JackReceiver::~JackReceiver() {
  close();
}

void JackReceiver::close() {
  if (client_ != nullptr) jack_client_close(client_);
  client_ = nullptr;
}

std::vector<Bytes> JackReceiver::take() {
  std::vector<Bytes> events;
  // The acquire pairs with the release store in process, which makes the bytes of every slot below
  // end visible here; events stay intact only while fewer than 4096 are unread.
  const std::size_t end = written_.load(std::memory_order_acquire);
  for (; read_ < end; ++read_) {
    const Event& e = ring_[read_ % ring_.size()];
    events.emplace_back(e.bytes.begin(), e.bytes.begin() + e.size);
  }
  return events;
}

int JackReceiver::process(jack_nframes_t frames, void* arg) {
  auto* self = static_cast<JackReceiver*>(arg);
  const PortBuffersOrderedByJack ordered;
  void* midi = jack_port_get_buffer(self->midi_, frames);
  const std::uint32_t count = jack_midi_get_event_count(midi);
  // Relaxed is enough because only this callback writes written_.
  std::size_t at = self->written_.load(std::memory_order_relaxed);
  for (std::uint32_t i = 0; i < count; ++i) {
    jack_midi_event_t event;
    if (jack_midi_event_get(&event, midi, i) != 0) continue;
    Event& e = self->ring_[at % self->ring_.size()];
    // Events longer than eight bytes keep their first eight.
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
    // quietFrames_ starts at kGapFrames, so sound in the very first frame counts. After a loud
    // frame, 2400 frames (50 ms at 48000 Hz) at or below kHeard must pass before the next counts;
    // the cap keeps the counter bounded.
    if (level > kHeard) {
      if (self->quietFrames_ >= kGapFrames) self->onsets_.fetch_add(1);
      self->quietFrames_ = 0;
    } else if (self->quietFrames_ < kGapFrames) {
      ++self->quietFrames_;
    }
  }
  float seen = self->peak_.load();
  // Raises peak_ only upward. If resetPeak lands between the load and the exchange, the exchange
  // fails, refreshes seen and retries.
  while (loudest > seen && !self->peak_.compare_exchange_weak(seen, loudest)) {
  }
  return 0;
}

void JackReceiver::onShutdown(jack_status_t, const char*, void* arg) {
  static_cast<JackReceiver*>(arg)->serverGone_.store(true);
}

int findDevice(MidiBackend& midi, const std::string& port) {
  const int count = midi.deviceCount();
  for (int i = 0; i < count; ++i) {
    std::string name;
    // A device whose name lookup fails is skipped, never matched.
    if (midi.deviceName(i, name) == kMidiOk && name == port) return i;
  }
  return -1;
}

std::string deviceList(MidiBackend& midi) {
  std::string list;
  for (int i = 0; i < midi.deviceCount(); ++i) {
    std::string name;
    midi.deviceName(i, name);
    list += "\n  " + std::to_string(i) + ": " + name;
  }
  return list;
}

bool sync(MidiBackend& midi, JackReceiver& rx) {
  return waitUntil(
      [&] {
        // A failed send counts as not arrived and is retried until 3 s pass. The 20 ms pause gives
        // JACK cycles to deliver it.
        if (midi.shortMessage(pack(0xBF, 121, 0)) != kMidiOk) return false;
        std::this_thread::sleep_for(20ms);
        const auto events = rx.take();
        return std::find(events.begin(), events.end(), kSync) != events.end();
      },
      3s);
}

std::vector<Bytes> receivedUntilSync(MidiBackend& midi, JackReceiver& rx) {
  std::vector<Bytes> got;
  EXPECT_EQ(midi.shortMessage(pack(0xBF, 121, 0)), kMidiOk);
  waitUntil(
      [&] {
        for (auto& event : rx.take()) got.push_back(std::move(event));
        // If the sync never arrives within 2 s, whatever came is returned and nothing is popped.
        return !got.empty() && got.back() == kSync;
      },
      2s);
  if (!got.empty() && got.back() == kSync) got.pop_back();
  return got;
}

}  // namespace fretlark::testing
