#include "core/listening/audio_note_detector.h"

#include <algorithm>
#include <cmath>

namespace fretlark {

float AudioNoteDetector::gateDbOfSensitivity(int sensitivity) {
  sensitivity = std::clamp(sensitivity, kMinSensitivity, kMaxSensitivity);
  return -30.f - 4.f * float(sensitivity);  // -34 dBFS .. -70 dBFS, -50 by default
}

namespace {

PitchTracker::Options trackerOptions(unsigned sampleRate) {
  PitchTracker::Options options;
  options.sampleRate = sampleRate;
  // The window and the hop last as long at any rate; the window holds two
  // periods of the low E string (82.4 Hz), which the method needs.
  const double scale = double(sampleRate) / 48000.0;
  options.bufferSize = unsigned(std::lround(options.bufferSize * scale));
  options.hopSize = std::max(1u, unsigned(std::lround(options.hopSize * scale)));
  return options;
}

}  // namespace

AudioNoteDetector::AudioNoteDetector(unsigned sampleRate, NoteHandler onNote)
    : tracker_(trackerOptions(sampleRate)), onNote_(std::move(onNote)) {
  segmenter_.setGateDb(gateDbOfSensitivity(kDefaultSensitivity));
}

void AudioNoteDetector::setSensitivity(int sensitivity) {
  sensitivity_.store(std::clamp(sensitivity, kMinSensitivity, kMaxSensitivity));
}

void AudioNoteDetector::ownNoteStarted(int midi) {
  segmenter_.ownNoteStarted(midi);
}

void AudioNoteDetector::ownNoteEnded(Clock::time_point when) {
  segmenter_.ownNoteEnded(streamTimeAt(when));
}

double AudioNoteDetector::streamTimeAt(Clock::time_point when) const {
  const Clock::time_point then{Clock::duration{streamClock_.load()}};
  return streamTime_.load() + std::chrono::duration<double>(when - then).count();
}

std::optional<AudioNoteDetector::Heard> AudioNoteDetector::heardNow() const {
  const float midi = heardMidi_.load(std::memory_order_relaxed);
  if (midi <= 0) return std::nullopt;
  const int note = int(std::lround(midi));
  return Heard{note, (midi - float(note)) * 100.f};
}

void AudioNoteDetector::process(const float* samples, std::size_t count, Clock::time_point end) {
  segmenter_.setGateDb(gateDbOfSensitivity(sensitivity_.load(std::memory_order_relaxed)));
  const unsigned rate = tracker_.options().sampleRate;
  // The stream time at the block's start: what came before, counted in samples.
  const double blockStart = streamTime_.load(std::memory_order_relaxed);
  const double blockEnd = blockStart + double(count) / rate;
  tracker_.process(samples, count, [&](const PitchFrame& frame) {
    const bool heard = frame.hz > 0 && frame.levelDb >= segmenter_.options().gateDb &&
                       frame.confidence >= segmenter_.options().minConfidence;
    heardMidi_.store(heard ? float(midiOfHz(frame.hz)) : 0.f, std::memory_order_relaxed);
    if (auto taken = segmenter_.push(frame)) {
      PlayedNote note;
      note.midi = taken->midi;
      note.source = PlayedNote::Source::Audio;
      note.when = end - std::chrono::duration_cast<Clock::duration>(
                            std::chrono::duration<double>(blockEnd - taken->onsetTime));
      if (onNote_) onNote_(note);
    }
  });
  streamTime_.store(blockEnd, std::memory_order_relaxed);
  streamClock_.store(end.time_since_epoch().count(), std::memory_order_relaxed);
}

}  // namespace fretlark
