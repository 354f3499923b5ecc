#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/listening/input_filter.h"
#include "core/listening/note_segmenter.h"
#include "core/listening/pitch_tracker.h"
#include "core/listening/played_note.h"

namespace fretlark {

// The notes an instrument can play, as MIDI notes: notes outside are never
// taken, and the lowest decides how long a window the pitch needs.
struct NoteRange {
  int lowest = 40;   // E2, the low E string
  int highest = 88;  // E6, the high E string's 24th fret
  bool operator==(const NoteRange&) const = default;
};

// The whole path from samples to played notes: hum and rumble filtered out,
// pitch tracking, then note taking with the own-note gate. process() runs on
// one thread (the listener's detection thread); the gate, the sensitivity, the range and the
// readings (heardNow(), the noise floor) may be used from any other thread.
class AudioNoteDetector {
 public:
  using Clock = std::chrono::steady_clock;
  using NoteHandler = std::function<void(const PlayedNote&)>;

  // Sensitivity 1 (a loud instrument close by) to 10 (a quiet one far away).
  static constexpr int kMinSensitivity = 1;
  static constexpr int kMaxSensitivity = 10;
  static constexpr int kDefaultSensitivity = 5;
  // The quietest level a note can have, by sensitivity, dBFS.
  static float gateDbOfSensitivity(int sensitivity);
  // How far above the room's noise floor a note must come, by sensitivity, dB.
  static float floorMarginDbOfSensitivity(int sensitivity);
  // The pitch window for a range at a sample rate: two periods of the note a
  // semitone under the lowest (a guitar tuned a little flat still fits).
  static unsigned windowSamples(NoteRange range, unsigned sampleRate);

  AudioNoteDetector(unsigned sampleRate, NoteHandler onNote, NoteRange range = {});

  // Samples whose last one was captured at `end` (now, for a live input):
  // the notes taken are timed from it, however late they are processed.
  void process(const float* samples, std::size_t count, Clock::time_point end = Clock::now());

  void setSensitivity(int sensitivity);
  // Takes effect at the next block; a new lowest note changes the window.
  void setRange(NoteRange range);
  NoteRange range() const;
  void ownNoteStarted(int midi);
  void ownNoteEnded(Clock::time_point when = Clock::now());

  // The pitch heard in the last hop, for the display; none in silence.
  struct Heard {
    int midi;
    float cents;
  };
  std::optional<Heard> heardNow() const;
  // The room's noise floor as measured now, and the level a note must reach,
  // dBFS (after the hum and rumble are filtered out).
  float noiseFloorDb() const { return floorDb_.load(std::memory_order_relaxed); }
  float gateDb() const { return gateDb_.load(std::memory_order_relaxed); }
  // The loudest level (filtered, over the pitch window's last hops) since the
  // last call, dBFS.
  float takeLoudestDb() { return loudestDb_.exchange(-120.f, std::memory_order_relaxed); }

  // Every note taken, on process()'s thread, in seconds of the stream (the
  // samples processed so far): for measurements and the command-line listener.
  using TakenHandler = std::function<void(const TakenNote&)>;
  void setTakenHandler(TakenHandler handler) { onTaken_ = std::move(handler); }

  unsigned sampleRate() const { return sampleRate_; }
  const PitchTracker& tracker() const { return *tracker_; }

 private:
  void build(NoteRange range);
  void handle(const PitchFrame& frame, const PitchFrame* cancelled, Clock::time_point end,
              double blockEnd);
  double streamTimeAt(Clock::time_point when) const;

  unsigned sampleRate_;
  std::unique_ptr<InputFilter> filter_;
  std::unique_ptr<PitchTracker> tracker_;
  std::unique_ptr<PitchTracker> ringTracker_;
  std::unique_ptr<PeriodCanceller> canceller_;
  std::size_t hopFilled_ = 0;
  NoteSegmenter segmenter_;
  NoteRange built_;
  double trackerStart_ = 0;
  std::vector<float> filtered_;
  std::vector<float> cancelled_;
  NoteHandler onNote_;
  TakenHandler onTaken_;
  std::atomic<int> sensitivity_{kDefaultSensitivity};
  std::atomic<int> lowest_;
  std::atomic<int> highest_;
  // The stream time of the last sample processed and the clock then, so that
  // other threads can place a moment on the stream's time line.
  std::atomic<double> streamTime_{0};
  std::atomic<Clock::rep> streamClock_{0};
  std::atomic<float> heardMidi_{0};
  std::atomic<float> floorDb_{-120};
  std::atomic<float> gateDb_{0};
  std::atomic<float> loudestDb_{-120};
};

}  // namespace fretlark
