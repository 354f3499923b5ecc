#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fretlark {

// The built-in synthesizer (device -1): FluidSynth in this process with a
// General MIDI SoundFont.
//
// Live mode plays through the first audio output that opens (PulseAudio, then
// ALSA, then JACK). open() only makes sure that an output can start (usually
// by looking for a sound server's socket or a sound card) and returns: the
// synthesizer is made and its SoundFont loaded on a worker thread, and the
// messages sent meanwhile are played when it is ready, so opening never holds
// up the first paint.
//
// The worker starts the output as soon as the SoundFont is loaded and keeps it
// open, so that a note is heard within an audio period of its message. The
// synthesizer itself runs only while it sounds: a message wakes it, and after
// `sleepAfter` of silent output the audio thread writes silence without
// running it, which costs next to nothing. An open output still wakes every
// period, though, and so does its sound server: after `idleTimeout` without
// a note or a prepare() the output closes. prepare() (the user is about to
// answer) and the next note-on have the worker start it again; a note that
// finds it closed comes late, by the time an output takes to start. No call from the
// UI thread waits for a sound server: outputs start and stop on the worker
// (a PulseAudio output, whose shutdown can take more than a second, on a
// detached thread), except at open() and close(). An output that died with
// its sound server is let go the same way; a JACK one is never closed, since
// libjack frees it itself once this process opens another JACK client.
//
// Offline mode has no audio output: the SoundFont loads inside open() and
// render() pulls the samples, for tests and measurements.
//
// Every call comes from one thread (the UI thread); the audio threads only
// render.
class BuiltinSynth {
 public:
  enum class Mode { Live, Offline };

  struct Options {
    Mode mode = Mode::Live;
    // Tried in order; .sf3 files are never used (decoding them takes about a second).
    std::vector<std::string> soundFonts = defaultSoundFonts();
    // FluidSynth audio driver names, tried in order.
    std::vector<std::string> audioDrivers = {"pulseaudio", "alsa", "jack"};
    // Time without a note or a prepare() that closes the audio output.
    std::chrono::milliseconds idleTimeout{15000};
    // Silent output after which the synthesizer stops running.
    std::chrono::milliseconds sleepAfter{1000};
    // Reverb and chorus. Without them a voice that has ended leaves exact
    // silence behind, which tests of the release can check sample by sample.
    bool effects = true;
  };

  static constexpr int kSampleRate = 48000;
  static constexpr int kPeriodSize = 256;  // frames per audio period, about 5 ms
  static constexpr int kPeriods = 2;
  static constexpr double kGain = 1.0;  // velocity 27 must still be clearly heard

  static std::vector<std::string> defaultSoundFonts();

  explicit BuiltinSynth(Mode mode = Mode::Live);
  explicit BuiltinSynth(Options options);
  ~BuiltinSynth();
  BuiltinSynth(const BuiltinSynth&) = delete;
  BuiltinSynth& operator=(const BuiltinSynth&) = delete;

  // kMidiOk, kMidiNoSoundFont or kMidiNoAudioOutput (errorDetail() says why;
  // kMidiOpenFailed if FluidSynth itself cannot start). Opening an open
  // synthesizer closes it first.
  int open();
  void close();
  bool isOpen() const;

  // One channel message (status 0x80..0xEF, data bytes 0..127). kMidiNotOpen
  // when closed; kMidiNoAudioOutput when a note-on finds the output stopped
  // and it cannot be started (the note is dropped), or, at the next send,
  // when that happened to a note sent before the SoundFont was ready;
  // kMidiNoSoundFont (or kMidiOpenFailed) after the SoundFont (or the
  // synthesizer) failed on the worker.
  int send(std::uint8_t status, std::uint8_t data1, std::uint8_t data2);

  // A note is likely soon: starts the output if it is closed, on the
  // worker, and keeps it open for another idle timeout. Never waits.
  void prepare();

  // The detail of the last failure, for the error box.
  std::string errorDetail() const;

  // Waits until the SoundFont is loaded, the messages held meanwhile have
  // been played and no output is being started. False on timeout, when
  // closed or when the load failed.
  bool waitUntilReady(std::chrono::milliseconds timeout);

  // Offline mode: renders `frames` stereo frames into the two buffers.
  // kMidiNotOpen when closed or in live mode.
  int render(int frames, float* left, float* right);

  // Whether an audio output is running now (live mode).
  bool audioRunning() const;
  // Whether that output runs the synthesizer now, rather than writing silence.
  bool synthesizing() const;
  // The FluidSynth driver that opened last, e.g. "pulseaudio"; empty offline.
  std::string audioDriver() const;
  // The SoundFont in use; empty when closed.
  std::string soundFont() const;
  // Voices sounding now, release phases included.
  int activeVoices() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fretlark
