#pragma once

#include <jack/jack.h>
#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "support/environment.h"

namespace fretlark::testing {

// Events flow (Qt's, so queued signals arrive) until `done` or the limit.
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);

// A jackd of its own with the dummy backend, under a name no other server
// on the machine has; while it lives, this process's JACK clients go to it
// and libjack starts no server of its own. It is stopped with SIGTERM only
// (never SIGKILL), so that it gives its slot in JACK's table of servers and
// its lock on JACK's metadata database back for every later server.
class JackServer {
 public:
  // Starts the server and waits until a client can connect to it.
  explicit JackServer(const std::string& tag);
  ~JackServer();
  JackServer(const JackServer&) = delete;
  JackServer& operator=(const JackServer&) = delete;

  // Empty while all is well, otherwise why the server is not there (with
  // what it printed).
  const std::string& failure() const { return failure_; }
  const std::string& name() const { return name_; }
  // The server's process while it runs, 0 otherwise.
  pid_t pid() const { return pid_; }

  // Starts it again under the same name after stop(): the clients that look
  // for it by name find it again. False, with failure() set, when it did not
  // come up.
  bool start();
  // Ends it and waits until it has ended.
  void stop();
  // What the server has printed since it was first started.
  std::string log() const;

 private:
  bool spawn(const std::string& jackd);
  bool waitUntilUp(std::chrono::steady_clock::time_point end);
  bool exited();

  std::string name_;
  std::string log_;
  ScopedEnv server_;
  ScopedEnv noStart_;
  pid_t pid_ = 0;
  std::string failure_;
};

// A note of the nylon-string guitar at velocity 100 as the built-in
// synthesizer renders it offline, in mono at 48 kHz: what the player plays
// into a capture port as a guitar would.
std::vector<float> guitarNote(int midi, double seconds);

// A client of the test on the server: a MIDI output "keys" that sends what
// it is given, and an audio output "guitar" that plays samples once.
class JackPlayer {
 public:
  JackPlayer() = default;
  ~JackPlayer();
  JackPlayer(const JackPlayer&) = delete;
  JackPlayer& operator=(const JackPlayer&) = delete;

  // Keeps trying while the server starts.
  bool open(std::chrono::milliseconds limit);
  void close();

  // Goes out in the next cycle the player runs.
  void sendMidi(std::vector<std::uint8_t> message);
  // Sends `messages` in one cycle until `heard` says they arrived. A cycle
  // the loaded server misses (an xrun) can lose what the player wrote in it:
  // when nothing is heard within a while of the send and a cycle was missed
  // since, they go again. Returns how many times they went; 0 when they were
  // never heard, with no cycle missed after the last send, within the slow
  // state limit. Sent more than once, or with a cycle missed meanwhile (a
  // listener late for a cycle can read the same MIDI twice), they may arrive
  // more than once.
  int sendMidiUntil(const std::vector<std::vector<std::uint8_t>>& messages,
                    const std::function<bool()>& heard);
  // Whether everything sent has been written into a cycle.
  bool midiWritten();
  void playAudio(std::vector<float> samples);
  bool audioDone();
  // How many samples of the audio being played have gone out.
  std::size_t audioPosition();
  // The guitar feeds the capture port of the client whose name starts with
  // `clientPrefix`, in place of the system capture.
  bool feedCapture(const std::string& clientPrefix);

  std::string midiSource() const;
  // Whether something listens to the MIDI output in the graph the server
  // runs: a connection just made takes effect at the next cycle, and a
  // message sent before that reaches no one.
  bool midiConnected();
  // The MIDI output goes, as when its instrument is unplugged.
  void dropMidiPort();
  // The server's xruns since the player opened: a cycle some client missed,
  // which a listener may hear as a click, that is a new attack.
  int xruns() const { return xruns_.load(); }

 private:
  static int process(jack_nframes_t frames, void* arg);

  jack_client_t* client_ = nullptr;
  std::string name_;
  jack_port_t* midiOut_ = nullptr;
  jack_port_t* audioOut_ = nullptr;
  std::mutex mutex_;
  std::vector<std::vector<std::uint8_t>> pendingMidi_;
  std::vector<float> audio_;
  std::size_t audioAt_ = 0;
  std::atomic<int> xruns_{0};
};

}  // namespace fretlark::testing
