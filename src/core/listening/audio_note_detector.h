#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>

#include "core/listening/note_segmenter.h"
#include "core/listening/pitch_tracker.h"
#include "core/listening/played_note.h"

namespace fretlark {

// The whole path from samples to played notes: pitch tracking, then note
// taking with the own-note gate. process() runs on the audio thread; the
// gate, the sensitivity and heardNow() may be used from any other thread.
class AudioNoteDetector {
 public:
  using Clock = std::chrono::steady_clock;
  using NoteHandler = std::function<void(const PlayedNote&)>;

  // Sensitivity 1 (a loud instrument close by) to 10 (a quiet one far away).
  static constexpr int kMinSensitivity = 1;
  static constexpr int kMaxSensitivity = 10;
  static constexpr int kDefaultSensitivity = 5;
  // The level below which sound counts as silence, by sensitivity.
  static float gateDbOfSensitivity(int sensitivity);

  AudioNoteDetector(unsigned sampleRate, NoteHandler onNote);

  // Samples that end at `end` (now, for a live input).
  void process(const float* samples, std::size_t count, Clock::time_point end = Clock::now());

  void setSensitivity(int sensitivity);
  void ownNoteStarted(int midi);
  void ownNoteEnded(Clock::time_point when = Clock::now());

  // The pitch heard in the last hop, for the display; none in silence.
  struct Heard {
    int midi;
    float cents;
  };
  std::optional<Heard> heardNow() const;

  const PitchTracker& tracker() const { return tracker_; }

 private:
  double streamTimeAt(Clock::time_point when) const;

  PitchTracker tracker_;
  NoteSegmenter segmenter_;
  NoteHandler onNote_;
  std::atomic<int> sensitivity_{kDefaultSensitivity};
  // The stream time of the last sample processed and the clock then, so that
  // other threads can place a moment on the stream's time line.
  std::atomic<double> streamTime_{0};
  std::atomic<Clock::rep> streamClock_{0};
  std::atomic<float> heardMidi_{0};
};

}  // namespace fretlark
