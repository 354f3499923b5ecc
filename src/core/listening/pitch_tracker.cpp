/*
 * Wraps aubio's pitch and onset detectors. The constructor builds them from the options, and
 * process() gathers samples into hop-sized blocks, runs both detectors once per full hop and hands
 * each result to the caller as a PitchFrame with its levels. A partial hop is kept in the Impl
 * between calls, so samples may arrive in any amounts. When construction fails the pitch object
 * stays null, which makes valid() false and process() do nothing.
 */
#include "core/listening/pitch_tracker.h"

#include <aubio/aubio.h>

#include <array>
#include <cmath>

namespace fretlark {

// A frequency ratio of two is twelve semitones: 220 Hz gives 69 + 12 × log2(0.5) = 57.
double midiOfHz(double hz) {
  return 69.0 + 12.0 * std::log2(hz / 440.0);
}

bool PitchTracker::methodHasConfidence(const std::string& method) {
  // yinfft reports no confidence in this aubio (always 0), schmitt, the combs
  // and specacf none worth the name.
  return method == "yin" || method == "yinfast";
}

// Owns the aubio objects and buffers, which the destructor frees. `filled` counts the samples
// waiting in `hop`, and `hops` counts the hops processed, which sets each frame's time.
struct PitchTracker::Impl {
  Options options;
  aubio_pitch_t* pitch = nullptr;
  aubio_onset_t* onset = nullptr;
  fvec_t* hop = nullptr;
  fvec_t* pitchOut = nullptr;
  fvec_t* onsetOut = nullptr;
  std::size_t filled = 0;
  std::uint64_t hops = 0;
  // The sums of squares of the last hops, for the window level.
  std::array<double, 4> hopSquares{};
  bool hasConfidence = false;

  ~Impl() {
    if (pitch) del_aubio_pitch(pitch);
    if (onset) del_aubio_onset(onset);
    if (hop) del_fvec(hop);
    if (pitchOut) del_fvec(pitchOut);
    if (onsetOut) del_fvec(onsetOut);
  }
};

PitchTracker::PitchTracker(Options options) : impl_(std::make_unique<Impl>()) {
  Impl& d = *impl_;
  d.options = std::move(options);
  const Options& o = d.options;
  // aubio cannot be given a zero hop, a window shorter than the hop or a zero rate. Leaving
  // `pitch` null marks the tracker invalid.
  if (o.hopSize == 0 || o.bufferSize < o.hopSize || o.sampleRate == 0) return;
  d.pitch = new_aubio_pitch(o.method.c_str(), o.bufferSize, o.hopSize, o.sampleRate);
  if (d.pitch == nullptr) return;
  aubio_pitch_set_unit(d.pitch, "Hz");
  aubio_pitch_set_silence(d.pitch, o.silenceDb);
  if (o.tolerance > 0) aubio_pitch_set_tolerance(d.pitch, o.tolerance);
  // The onset function looks at a shorter window than the pitch: an attack
  // shows at once, while a pitch needs a few periods of the lowest string.
  const unsigned onsetBuffer = std::max(o.hopSize * 2, std::min(o.bufferSize, 1024u));
  // Without an onset method the tracker gives pitches only (attacks are
  // looked for on another stream).
  if (!o.onsetMethod.empty()) {
    d.onset = new_aubio_onset(o.onsetMethod.c_str(), onsetBuffer, o.hopSize, o.sampleRate);
    // A refused onset method makes the whole tracker invalid, rather than leaving one that gives
    // pitches without attacks.
    if (d.onset == nullptr) {
      del_aubio_pitch(d.pitch);
      d.pitch = nullptr;
      return;
    }
    aubio_onset_set_threshold(d.onset, o.onsetThreshold);
    aubio_onset_set_silence(d.onset, o.silenceDb);
    // Attacks closer together than 40 ms are reported as one.
    aubio_onset_set_minioi_ms(d.onset, 40);
  }
  d.hop = new_fvec(o.hopSize);
  d.pitchOut = new_fvec(1);
  d.onsetOut = new_fvec(1);
  d.hasConfidence = methodHasConfidence(o.method);
}

PitchTracker::~PitchTracker() = default;

bool PitchTracker::valid() const {
  return impl_->pitch != nullptr;
}

const PitchTracker::Options& PitchTracker::options() const {
  return impl_->options;
}

void PitchTracker::process(const float* samples, std::size_t count,
                           const std::function<void(const PitchFrame&)>& onFrame) {
  Impl& d = *impl_;
  if (d.pitch == nullptr) return;
  const std::size_t hopSize = d.options.hopSize;
  while (count > 0) {
    // Tops up the current hop from the input; a hop still short of `hopSize` waits for the next
    // call.
    const std::size_t take = std::min(count, hopSize - d.filled);
    for (std::size_t i = 0; i < take; ++i) d.hop->data[d.filled + i] = samples[i];
    d.filled += take;
    samples += take;
    count -= take;
    if (d.filled < hopSize) break;
    d.filled = 0;

    double sum = 0;
    for (std::size_t i = 0; i < hopSize; ++i) sum += double(d.hop->data[i]) * d.hop->data[i];
    const double rms = std::sqrt(sum / double(hopSize));
    // The four slots form a ring indexed by the hop count, so the window level covers the last
    // four hops. Before four hops have passed, the empty slots count as silence and pull the level
    // down.
    d.hopSquares[d.hops % d.hopSquares.size()] = sum;
    double windowSum = 0;
    for (double squares : d.hopSquares) windowSum += squares;
    const double windowRms = std::sqrt(windowSum / double(hopSize * d.hopSquares.size()));

    aubio_pitch_do(d.pitch, d.hop, d.pitchOut);
    if (d.onset) aubio_onset_do(d.onset, d.hop, d.onsetOut);
    ++d.hops;

    PitchFrame frame;
    // The time is at the hop's end: with 256-sample hops at 48 kHz, the first frame is at 0.00533
    // s.
    frame.time = double(d.hops * hopSize) / d.options.sampleRate;
    frame.hz = d.pitchOut->data[0] > 0 ? d.pitchOut->data[0] : 0.f;
    frame.confidence =
        d.hasConfidence ? aubio_pitch_get_confidence(d.pitch) : (frame.hz > 0 ? 1.f : 0.f);
    frame.onset = d.onset && d.onsetOut->data[0] > 0;
    // An RMS under 1e-6 (-120 dBFS) is clamped to -120 rather than passed to log10.
    frame.levelDb = rms > 1e-6 ? float(20.0 * std::log10(rms)) : -120.f;
    frame.windowDb = windowRms > 1e-6 ? float(20.0 * std::log10(windowRms)) : -120.f;
    onFrame(frame);
  }
}

}  // namespace fretlark
