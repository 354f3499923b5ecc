/*
 * Turns blocks of mono samples into played notes. Each block is filtered and cut into hops. Each
 * hop goes to a plain pitch tracker and, through a period canceller that removes the note still
 * ringing, to a second tracker. Both frames then go to the segmenter, which decides when a note is
 * taken. Settings written from other threads sit in atomics and are read at the start of each
 * process() call, where a changed range rebuilds the trackers, canceller and filter. Display
 * readings are stored after every hop, and the stream time with its capture clock after every
 * block, so streamTimeAt() can place another thread's moment on the stream.
 */
#include "core/listening/audio_note_detector.h"

#include <algorithm>
#include <cmath>

namespace fretlark {
namespace {

// Equal temperament with A4 = 440 Hz at MIDI 69: note 57 gives 220 Hz, note 40 about 82.4 Hz.
double hzOfMidi(double midi) {
  return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

}  // namespace

float AudioNoteDetector::gateDbOfSensitivity(int sensitivity) {
  // Each step of sensitivity lowers the gate by 5 dB; values outside 1..10 are clamped first, so 0
  // acts as 1.
  sensitivity = std::clamp(sensitivity, kMinSensitivity, kMaxSensitivity);
  // A room's noise is kept out by the floor; this only keeps out what lies
  // under any microphone's own noise.
  return -45.f - 5.f * float(sensitivity);  // -50 dBFS .. -95 dBFS, -70 by default
}

float AudioNoteDetector::floorMarginDbOfSensitivity(int sensitivity) {
  sensitivity = std::clamp(sensitivity, kMinSensitivity, kMaxSensitivity);
  // Each step of sensitivity narrows the margin by 0.8 dB.
  return 14.f - 0.8f * float(sensitivity);  // 13.2 dB .. 6 dB, 10 by default
}

unsigned AudioNoteDetector::windowSamples(NoteRange range, unsigned sampleRate) {
  // At 44.1 kHz the step is 58.8 samples, and two periods of note 39 (77.8 Hz, 567 samples each)
  // are 1134 samples, rounded up to 20 steps, 1176 samples.
  const double period = sampleRate / hzOfMidi(range.lowest - 1);
  // In steps of 64 samples at 48 kHz: 1280 samples (26.7 ms) for the low E.
  const double step = 64.0 * sampleRate / 48000.0;
  return unsigned(std::ceil(2 * period / step) * step);
}

// lowest_ and highest_ start unclamped from the given range, and build() sets built_ to the same
// range, so the first process() does not rebuild.
AudioNoteDetector::AudioNoteDetector(unsigned sampleRate, NoteHandler onNote, NoteRange range)
    : sampleRate_(sampleRate),
      onNote_(std::move(onNote)),
      lowest_(range.lowest),
      highest_(range.highest) {
  build(range);
}

// Replaces every stage that depends on the range; the segmenter object is kept and is only given
// the new range and window length.
void AudioNoteDetector::build(NoteRange range) {
  built_ = range;
  PitchTracker::Options options;
  options.sampleRate = sampleRate_;
  // The hop lasts as long at any rate.
  options.hopSize = std::max(1u, unsigned(std::lround(options.hopSize * sampleRate_ / 48000.0)));
  // The window is never shorter than two hops, even for a high lowest note at a low rate.
  options.bufferSize = std::max(windowSamples(range, sampleRate_), options.hopSize * 2);
  tracker_ = std::make_unique<PitchTracker>(options);
  // The second tracker hears the signal with the ringing note taken out;
  // attacks come from the first.
  PitchTracker::Options ring = options;
  ring.onsetMethod.clear();
  ringTracker_ = std::make_unique<PitchTracker>(ring);
  // Sized for the longest period it may be asked to cancel, that of the note a semitone under the
  // lowest; setPeriod() passes longer ones through.
  canceller_ = std::make_unique<PeriodCanceller>(
      std::size_t(std::ceil(sampleRate_ / hzOfMidi(range.lowest - 1))));
  // The new trackers start on an empty hop, so the count of samples in the current hop restarts
  // too; a stale count would misplace the hop ends that process() splits at.
  hopFilled_ = 0;
  filter_ = std::make_unique<InputFilter>(sampleRate_, hzOfMidi(range.lowest));

  // The new tracker counts its time from zero; the segmenter keeps the stream's.
  trackerStart_ = streamTime_.load(std::memory_order_relaxed);
  // The window's length in seconds, 1280 / 48000 = 26.7 ms for the default range at 48 kHz.
  segmenter_.setRange(range.lowest, range.highest, double(options.bufferSize) / sampleRate_);
}

void AudioNoteDetector::setSensitivity(int sensitivity) {
  // Only stored; process() turns it into the gate and the margin at the next block.
  sensitivity_.store(std::clamp(sensitivity, kMinSensitivity, kMaxSensitivity));
}

void AudioNoteDetector::setRange(NoteRange range) {
  // A reversed range is put in order, so {50, 45} becomes {45, 50}, and each end is clamped to
  // MIDI's 0..127.
  if (range.lowest > range.highest) std::swap(range.lowest, range.highest);
  lowest_.store(std::clamp(range.lowest, 0, 127));
  highest_.store(std::clamp(range.highest, 0, 127));
}

NoteRange AudioNoteDetector::range() const {
  return {lowest_.load(), highest_.load()};
}

void AudioNoteDetector::ownNoteStarted(int midi) {
  segmenter_.ownNoteStarted(midi);
}

void AudioNoteDetector::ownNoteEnded(Clock::time_point when) {
  // Turns the steady-clock moment into stream seconds, the time line the segmenter's frames use.
  segmenter_.ownNoteEnded(streamTimeAt(when));
}

double AudioNoteDetector::streamTimeAt(Clock::time_point when) const {
  // Extrapolates from the last processed block: its end in stream seconds, plus how far `when`
  // lies after that block's capture moment; 10 ms later gives streamTime_ + 0.01.
  const Clock::time_point then{Clock::duration{streamClock_.load()}};
  return streamTime_.load() + std::chrono::duration<double>(when - then).count();
}

std::optional<AudioNoteDetector::Heard> AudioNoteDetector::heardNow() const {
  const float midi = heardMidi_.load(std::memory_order_relaxed);
  // 0 is stored for a hop with nothing heard; otherwise the nearest note and the rest in cents:
  // 44.6 gives note 45 at -40 cents.
  if (midi <= 0) return std::nullopt;
  const int note = int(std::lround(midi));
  return Heard{note, (midi - float(note)) * 100.f};
}

void AudioNoteDetector::handle(const PitchFrame& frame, const PitchFrame* cancelled,
                               Clock::time_point end, double blockEnd) {
  // The segmenter sees each hop's plain frame and, when the ring tracker gave one in the same hop,
  // the cancelled frame; its ringing pitch then sets the canceller for the next hop.
  auto taken = segmenter_.push(frame, cancelled);
  const float ringingHz = segmenter_.ringingHz();
  // A note ringing at 110 Hz at 48 kHz gives a period of 436.4 samples; no ringing note (0 Hz)
  // passes the signal through.
  canceller_->setPeriod(ringingHz > 0 ? sampleRate_ / ringingHz : 0);
  const float gate = segmenter_.effectiveGateDb();
  const bool heard = frame.hz > 0 && frame.windowDb >= gate &&
                     frame.confidence >= segmenter_.options().minConfidence;
  // The pitch in MIDI units less the segmenter's tuning in cents over 100; 0 marks a hop under the
  // gate, below the minimum confidence, or without pitch.
  heardMidi_.store(heard ? float(midiOfHz(frame.hz) - segmenter_.tuningCents() / 100.0) : 0.f,
                   std::memory_order_relaxed);
  floorDb_.store(segmenter_.noiseFloorDb(), std::memory_order_relaxed);
  gateDb_.store(gate, std::memory_order_relaxed);
  // A running maximum since takeLoudestDb() set it back to -120.
  if (frame.windowDb > loudestDb_.load(std::memory_order_relaxed))
    loudestDb_.store(frame.windowDb, std::memory_order_relaxed);
  if (!taken) return;
  if (onTaken_) onTaken_(*taken);
  PlayedNote note;
  note.midi = taken->midi;
  note.source = PlayedNote::Source::Audio;
  // The onset, in stream seconds, is placed back from the block's capture moment: an onset 0.05 s
  // before blockEnd gives a note 50 ms before `end`, however late it is processed.
  note.when = end - std::chrono::duration_cast<Clock::duration>(
                        std::chrono::duration<double>(blockEnd - taken->onsetTime));
  if (onNote_) onNote_(note);
}

void AudioNoteDetector::process(const float* samples, std::size_t count, Clock::time_point end) {
  // Settings from other threads take effect here, at a block's start: a changed range rebuilds,
  // and the sensitivity sets the gate and margin on every block.
  if (const NoteRange wanted = range(); !(wanted == built_)) build(wanted);
  const int sensitivity = sensitivity_.load(std::memory_order_relaxed);
  segmenter_.setGateDb(gateDbOfSensitivity(sensitivity));
  segmenter_.setFloorMarginDb(floorMarginDbOfSensitivity(sensitivity));
  const unsigned rate = sampleRate_;
  // The stream time at the block's start: what came before, counted in samples.
  const double blockStart = streamTime_.load(std::memory_order_relaxed);
  // 256 samples at 48 kHz add 5.33 ms.
  const double blockEnd = blockStart + double(count) / rate;
  // The scratch buffers grow only when a longer block arrives.
  if (filtered_.size() < count) {
    filtered_.resize(count);
    cancelled_.resize(count);
  }
  // The caller's samples are copied, then the copy is filtered in place.
  std::copy(samples, samples + count, filtered_.begin());
  filter_->process(filtered_.data(), count);
  const std::size_t hop = tracker_->options().hopSize;
  // Hop by hop, so that the ringing note's period is known for the next one.
  for (std::size_t done = 0; done < count;) {
    // n completes the current hop or ends the block: with a hop of 256, 100 samples already in it
    // and a block of 512, the pieces are 156, 256 and 100.
    const std::size_t n = std::min(count - done, hop - hopFilled_);
    // Uses the period set after the previous hop's frame.
    canceller_->process(filtered_.data() + done, cancelled_.data() + done, n);
    std::optional<PitchFrame> plain, cancelled;
    tracker_->process(filtered_.data() + done, n, [&](const PitchFrame& f) { plain = f; });
    ringTracker_->process(cancelled_.data() + done, n, [&](const PitchFrame& f) { cancelled = f; });
    done += n;
    hopFilled_ = (hopFilled_ + n) % hop;
    // Without a plain frame the hop is not finished, and a cancelled frame alone is dropped.
    if (!plain) continue;
    // Tracker times count from the tracker's creation; trackerStart_ puts them on the stream's
    // time line.
    plain->time += trackerStart_;
    if (cancelled) cancelled->time += trackerStart_;
    handle(*plain, cancelled ? &*cancelled : nullptr, end, blockEnd);
  }
  // Stored after the whole block, so streamTimeAt() pairs the last block's end with its capture
  // moment.
  streamTime_.store(blockEnd, std::memory_order_relaxed);
  streamClock_.store(end.time_since_epoch().count(), std::memory_order_relaxed);
}

}  // namespace fretlark
