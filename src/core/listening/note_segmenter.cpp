#include "core/listening/note_segmenter.h"

#include <array>
#include <cmath>

namespace fretlark {
namespace {

// Semitones from a note to the octave below it and to its harmonics 1 to 8.
constexpr std::array<int, 8> kOwnIntervals = {-12, 0, 12, 19, 24, 28, 31, 36};

}  // namespace

void NoteSegmenter::ownNoteStarted(int midi) {
  ownMidi_.store(midi);
  ownSounding_.store(true);
}

void NoteSegmenter::ownNoteEnded(double time) {
  ownEnd_.store(time);
  ownSounding_.store(false);
}

bool NoteSegmenter::isOwnNote(int midi, double time) const {
  const int own = ownMidi_.load();
  if (own < 0) return false;
  if (!ownSounding_.load() && time > ownEnd_.load() + options_.ownNoteRelease) return false;
  for (int interval : kOwnIntervals)
    if (midi == own + interval) return true;
  return false;
}

void NoteSegmenter::reset() {
  armed_ = true;
  armedBySilence_ = false;
  silentFor_ = 0;
  onsetTime_.reset();
  runNote_ = -1;
  runFrames_ = 0;
  takenAt_ = -1e9;
}

std::optional<TakenNote> NoteSegmenter::push(const PitchFrame& frame) {
  const double step = lastTime_ < 0 ? 0 : frame.time - lastTime_;
  lastTime_ = frame.time;

  if (frame.levelDb < options_.gateDb) {
    silentFor_ += step;
    runNote_ = -1;
    if (silentFor_ >= options_.silenceSeconds && !armed_) {
      armed_ = true;
      armedBySilence_ = true;
      onsetTime_.reset();
    }
    return std::nullopt;
  }
  silentFor_ = 0;

  if (frame.onset && frame.time - takenAt_ > options_.onsetGuardSeconds) {
    armed_ = true;
    armedBySilence_ = false;
    onsetTime_ = frame.time;
    runNote_ = -1;
  }
  if (!armed_) return std::nullopt;

  const bool loudEnough =
      !armedBySilence_ || frame.levelDb >= options_.gateDb + options_.rearmMarginDb;
  const bool voiced = loudEnough && frame.hz > 0 && frame.confidence >= options_.minConfidence;
  if (!voiced) {
    runNote_ = -1;
    return std::nullopt;
  }
  const double midi = midiOfHz(frame.hz);
  const int note = static_cast<int>(std::lround(midi));
  const double cents = (midi - note) * 100.0;
  if (std::abs(cents) > options_.centsTolerance) {
    runNote_ = -1;
    return std::nullopt;
  }
  if (note != runNote_) {
    runNote_ = note;
    runStart_ = frame.time;
    runCents_ = 0;
    runFrames_ = 0;
  }
  runCents_ += cents;
  ++runFrames_;
  // A frame covers the hop before its time; the run has held from the hop
  // before its first frame.
  const double held = frame.time - runStart_ + step;
  if (held + 1e-9 < options_.stableSeconds) return std::nullopt;

  armed_ = false;
  armedBySilence_ = false;
  takenAt_ = frame.time;
  TakenNote taken;
  taken.midi = note;
  taken.cents = static_cast<float>(runCents_ / runFrames_);
  taken.time = frame.time;
  taken.onsetTime = onsetTime_.value_or(runStart_ - step);
  onsetTime_.reset();
  runNote_ = -1;
  if (isOwnNote(note, frame.time)) return std::nullopt;
  return taken;
}

}  // namespace fretlark
