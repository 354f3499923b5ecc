#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/listening/audio_input.h"
#include "core/listening/audio_note_detector.h"
#include "core/listening/played_note.h"

namespace fretlark {

// The microphone's half of listening: the capture (RtAudio and, through it,
// PulseAudio, ALSA and JACK), the detection on a thread of its own (aubio,
// FFTW) and the last seconds heard. It lives in the listening module
// (fretlark-listening.so), which the Listener loads the first time a
// microphone is listed or opened, so that a start with Play to Answer off
// maps none of those libraries. Every call belongs to the UI thread.
class MicrophoneListening {
 public:
  // Called on the detection thread with each note taken.
  using NoteHandler = std::function<void(const PlayedNote&)>;

  virtual ~MicrophoneListening() = default;

  // The devices that can record, listed afresh.
  virtual std::vector<AudioInput::Device> devices() = 0;
  // Starts capturing from the device called `name` (stopping any capture
  // first), with a detection made for its rate. False with errorText() when
  // it does not start.
  virtual bool start(const std::string& name, int sensitivity, NoteRange range,
                     NoteHandler onNote) = 0;
  // Stops the capture, then the detection. What was heard stays to be saved.
  virtual void stop() = 0;
  virtual std::string errorText() const = 0;
  // Whether a detection runs (between a successful start and stop).
  virtual bool detecting() const = 0;

  // As AudioInput's: the level since the last call, and a device that
  // stopped delivering, told once.
  virtual AudioInput::Level takeLevel() = 0;
  virtual std::optional<std::string> poll() = 0;

  // As AudioNoteDetector's, while a detection runs (ignored otherwise).
  virtual void setSensitivity(int sensitivity) = 0;
  virtual void setRange(NoteRange range) = 0;
  virtual void ownNoteStarted(int midi) = 0;
  virtual void ownNoteEnded() = 0;
  virtual std::optional<AudioNoteDetector::Heard> heardNow() const = 0;
  virtual float noiseFloorDb() const = 0;
  virtual float gateDb() const = 0;
  virtual float takeLoudestDb() = 0;
  // Blocks lost since the start because the detection fell too far behind.
  virtual std::uint64_t lostBlocks() const = 0;

  // The last seconds heard (up to `seconds`, set at start), oldest first,
  // and their rate; empty before anything was heard.
  virtual bool hasRecent() const = 0;
  virtual std::vector<float> recent(unsigned& rate) const = 0;
};

// The module's one entry point. It answers null when the program was built
// with another version of the interface above.
inline constexpr int kMicrophoneListeningVersion = 1;
inline constexpr const char* kMicrophoneListeningEntry = "fretlark_make_microphone_listening";
using MakeMicrophoneListening = MicrophoneListening* (*)(int version, int recentSeconds);

}  // namespace fretlark
