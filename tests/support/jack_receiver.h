#pragma once

#include <jack/jack.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "core/sound/midi_backend.h"
#include "support/sound_basics.h"

namespace fretlark::testing {

// A JACK client of the test with one MIDI input and one audio input, on the
// server this process is pointed at. The process callback hands every MIDI
// event and the loudest sample to the test without locks.
class JackReceiver {
 public:
  explicit JackReceiver(const std::string& name);
  ~JackReceiver();
  JackReceiver(const JackReceiver&) = delete;
  JackReceiver& operator=(const JackReceiver&) = delete;

  bool ok() const { return client_ != nullptr; }
  jack_client_t* client() const { return client_; }
  std::string midiPort() const { return jack_port_name(midi_); }
  std::string audioPort() const { return jack_port_name(audio_); }
  void close();

  // The MIDI events received since the last call.
  std::vector<Bytes> take();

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

  static int process(jack_nframes_t frames, void* arg);
  static void onShutdown(jack_status_t, const char*, void* arg);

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

// The device number of the MIDI port called `port`, -1 when it is not listed.
int findDevice(MidiBackend& midi, const std::string& port);
// The devices listed, one a line, for failure messages.
std::string deviceList(MidiBackend& midi);

// The first messages after a connection can be lost: repeats a harmless one
// (reset all controllers on channel 16) until it arrives, then starts afresh.
bool sync(MidiBackend& midi, JackReceiver& rx);
// Everything received up to and including one more sync message, which is
// left out.
std::vector<Bytes> receivedUntilSync(MidiBackend& midi, JackReceiver& rx);

}  // namespace fretlark::testing
