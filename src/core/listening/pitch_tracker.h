#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace fretlark {

// What the tracker heard in one hop of audio.
struct PitchFrame {
  double time = 0;       // seconds since the tracker started, at the hop's end
  float hz = 0;          // the detected pitch; 0 for none
  float confidence = 0;  // 0..1; methods without one report 1 for any pitch
  bool onset = false;    // an attack began in this hop
  float levelDb = -120;  // the hop's RMS level, dBFS
  // The RMS level over the last four hops: steady for a steady tone, even a
  // low one whose period is longer than a hop.
  float windowDb = -120;
};

// Pitch and onset detection over a mono stream, with aubio. Samples go in
// in any amounts; a frame comes out every hop.
class PitchTracker {
 public:
  struct Options {
    // Chosen by the pitch benchmark over rendered guitar notes (bench/): the
    // fastest method that got every note right, with a window just over two
    // periods of the low E string at 48 kHz.
    std::string method = "yinfast";
    unsigned bufferSize = 1280;
    unsigned hopSize = 256;
    unsigned sampleRate = 48000;
    // The complex-domain onset function: it follows each partial's phase, so
    // a steady tone (even a low one) gives it nothing, while a new note over a
    // ringing one, or an overdriven guitar's pluck at a level its sustain
    // already has, still shows (hfc missed most of those).
    std::string onsetMethod = "complex";
    float onsetThreshold = 0.3f;
    float tolerance = 0;    // 0 keeps the method's own
    float silenceDb = -70;  // quieter hops carry no pitch
  };

  explicit PitchTracker(Options options);
  ~PitchTracker();
  PitchTracker(const PitchTracker&) = delete;
  PitchTracker& operator=(const PitchTracker&) = delete;

  // False when aubio refused the options (an unknown method, a hop larger
  // than the buffer ...); then process() does nothing.
  bool valid() const;
  const Options& options() const;
  // Whether the method reports a confidence of its own.
  static bool methodHasConfidence(const std::string& method);

  void process(const float* samples, std::size_t count,
               const std::function<void(const PitchFrame&)>& onFrame);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The fractional MIDI note of a frequency (69 is A 440 Hz).
double midiOfHz(double hz);

}  // namespace fretlark
