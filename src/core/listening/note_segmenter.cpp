#include "core/listening/note_segmenter.h"

#include <algorithm>
#include <cmath>

namespace fretlark {
namespace {

// Semitones from a note to the octave below it and to its harmonics 1 to 8.
constexpr std::array<int, 8> kOwnIntervals = {-12, 0, 12, 19, 24, 28, 31, 36};
constexpr double kFloorBlockSeconds = 0.25;
constexpr float kRoomConfidence = 0.6f;
// The most a note's pitch may wander while it holds.
constexpr double kRunSpreadCents = 20;
// Attacks closer together than this are one attack.
constexpr double kMinAttackGap = 0.06;
// A note read further than this from the tuning teaches nothing about it.
constexpr float kTuningEvidenceCents = 35;
constexpr float kMaxTuningCents = 45;
// What remains of a hop with the ringing note cancelled is a new note only
// when it is not far quieter than the hop (a replayed note leaves only its
// pluck's noise).
constexpr float kCancelledDropDb = 15;
// A new note heard without an attack must stand out more clearly.
constexpr float kAppearedDropDb = 8;
// The window that needs no new sound in it before its pitch counts (the
// guitar's, chosen on notes alone); a longer one holds that much more of
// what came before.
constexpr double kPlainWindowSeconds = 1280.0 / 48000.0;

}  // namespace

NoteSegmenter::NoteSegmenter(Options options) : options_(options) {}

void NoteSegmenter::setRange(int lowest, int highest, double windowSeconds) {
  options_.lowest = lowest;
  options_.highest = highest;
  options_.windowSeconds = windowSeconds;
  runNote_ = -1;
}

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
  ringing_ = ringingBefore_ = -1;
  lastTaken_ = -1;
  underGate_ = true;
  soundSince_ = -1e9;
}

float NoteSegmenter::effectiveGateDb() const {
  return std::max(options_.gateDb, floorDb_ + options_.floorMarginDb);
}

void NoteSegmenter::trackFloor(const PitchFrame& frame) {
  // Only what carries no pitch is the room: a held note, however long, is
  // no noise floor, or a steady guitar would gate itself out.
  // (Two notes together, or a note in noise, give a lower confidence than a
  // note alone, and still are no room.)
  const bool pitched = frame.hz > 0 && frame.confidence >= kRoomConfidence;
  if (pitched && blockStart_ >= 0) return;
  const float level = frame.windowDb;
  if (blockStart_ < 0) {
    blockStart_ = frame.time;
    blockMinDb_ = level;
    floorDb_ = level;
    return;
  }
  blockMinDb_ = std::min(blockMinDb_, level);
  // A block's time counts only the frames that measured the room.
  if (++floorFrames_ * hopSeconds_ >= kFloorBlockSeconds) {
    blockMins_.push_back(blockMinDb_);
    while (double(blockMins_.size()) * kFloorBlockSeconds > options_.floorSeconds)
      blockMins_.pop_front();
    blockMinDb_ = level;
    floorFrames_ = 0;
  }
  float floor = blockMinDb_;
  for (float m : blockMins_) floor = std::min(floor, m);
  floorDb_ = floor;
}

void NoteSegmenter::learnTuning(float cents) {
  if (!options_.followTuning || std::abs(cents) > kTuningEvidenceCents) return;
  const float seen = std::clamp(tuningCents_ + cents, -kMaxTuningCents, kMaxTuningCents);
  tuningSeen_[std::size_t(tuningCount_ % int(tuningSeen_.size()))] = seen;
  ++tuningCount_;
  const int n = std::min(tuningCount_, int(tuningSeen_.size()));
  // Three notes agreeing are a tuning; one is a note played off pitch.
  if (n < 3) return;
  std::array<float, 7> sorted = tuningSeen_;
  std::sort(sorted.begin(), sorted.begin() + n);
  tuningCents_ = sorted[std::size_t(n / 2)];
}

std::optional<TakenNote> NoteSegmenter::push(const PitchFrame& frame, const PitchFrame* cancelled) {
  const double step = lastTime_ < 0 ? 0 : frame.time - lastTime_;
  if (step > 0) hopSeconds_ = step;
  if (firstTime_ < 0) firstTime_ = frame.time;
  trackFloor(frame);
  lastTime_ = frame.time;

  // How far the level rose over its lowest of the last moments.
  while (!recent_.empty() && recent_.front().first < frame.time - options_.riseSeconds)
    recent_.pop_front();
  float lowest = frame.windowDb;
  for (const auto& [time, db] : recent_) lowest = std::min(lowest, db);
  const float rise = frame.windowDb - lowest;
  recent_.emplace_back(frame.time, frame.windowDb);
  // A rise is one attack, when it crosses the mark, not for as long as the
  // lowest level before it is remembered.
  const bool risen = rise >= options_.attackRiseDb && previousRise_ < options_.attackRiseDb;
  previousRise_ = rise;

  if (frame.time - firstTime_ < options_.settleSeconds) return std::nullopt;

  const float gate = effectiveGateDb();
  if (frame.windowDb < gate) {
    underGate_ = true;
    silentFor_ += step;
    runNote_ = -1;
    if (silentFor_ >= options_.silenceSeconds) {
      ringing_ = ringingBefore_ = -1;
      if (!armed_) {
        armed_ = true;
        armedBySilence_ = true;
        onsetTime_.reset();
      }
    }
    return std::nullopt;
  }
  silentFor_ = 0;
  if (underGate_) {
    underGate_ = false;
    soundSince_ = frame.time - step;
  }

  // With the ringing note cancelled, a clear pitch of another note that
  // comes with a rise of the level is a new note, though the onset function
  // saw nothing (a note in noise, or played softer than the one ringing).
  std::optional<int> newNote;
  if (ringing_ >= 0 && cancelled && cancelled->hz > 0 &&
      cancelled->confidence >= options_.minConfidence &&
      cancelled->windowDb >= frame.windowDb - kCancelledDropDb) {
    const int note = int(std::lround(midiOfHz(cancelled->hz) - tuningCents_ / 100.0));
    if (note != ringing_ && note != ringingBefore_) newNote = note;
  }
  const bool quiet = frame.time - takenAt_ <= options_.onsetGuardSeconds ||
                     frame.time - lastAttack_ <= kMinAttackGap;
  // A new note in the cancelled signal is one attack until a note is taken.
  // Not while the level still rises from the last attack, whose note the
  // cancelled signal leaves traces of.
  const bool appeared = newNote && rise >= options_.replayRiseDb && lastAttack_ < takenAt_ &&
                        frame.time - lastAttack_ > options_.riseSeconds + options_.windowSeconds &&
                        cancelled->windowDb >= frame.windowDb - kAppearedDropDb;
  if (!quiet && (frame.onset || risen || appeared)) {
    armed_ = true;
    armedBySilence_ = false;
    onsetTime_ = frame.time;
    lastAttack_ = frame.time;
    onsetRiseDb_ = rise;
    runNote_ = -1;
  } else if (onsetTime_ && frame.time - *onsetTime_ <= options_.riseSeconds) {
    // A pluck's level goes on rising for a few hops after its attack.
    onsetRiseDb_ = std::max(onsetRiseDb_, rise);
  }
  if (!armed_) return std::nullopt;

  float hz = frame.hz, confidence = frame.confidence;
  // After an attack over a ringing note, the new note is what remains with
  // the ringing one cancelled, when anything clear remains.
  // When the plain signal gives another clear note too, the higher of the
  // two: both go wrong downwards. The plain one hears the two notes' common
  // period (a fourth gives two octaves under the new note), the cancelled one
  // can lose a new note a tone or two from the ringing one to a subharmonic.
  const bool plainNew = frame.hz > 0 && frame.confidence >= options_.minConfidence &&
                        std::lround(midiOfHz(frame.hz) - tuningCents_ / 100.0) != ringing_;
  if (onsetTime_ && newNote && (!plainNew || cancelled->hz > frame.hz)) {
    hz = cancelled->hz;
    confidence = cancelled->confidence;
  }
  const bool loudEnough = !armedBySilence_ || frame.windowDb >= gate + options_.rearmMarginDb;
  const bool voiced = loudEnough && hz > 0 && confidence >= options_.minConfidence;
  if (!voiced) {
    runNote_ = -1;
    return std::nullopt;
  }
  const double midi = midiOfHz(hz) - tuningCents_ / 100.0;
  const int note = static_cast<int>(std::lround(midi));
  const double cents = (midi - note) * 100.0;
  if (std::abs(cents) > options_.centsTolerance || note < options_.lowest ||
      note > options_.highest) {
    runNote_ = -1;
    return std::nullopt;
  }
  // The last note's tail, still in the window under the new sound; and in a
  // window longer than the guitar's, whatever came before the new sound.
  const double fresh = frame.time - soundSince_ + 1e-9;
  if ((note == lastTaken_ && fresh < options_.windowSeconds / 2) ||
      fresh < (options_.windowSeconds - kPlainWindowSeconds) / 2) {
    runNote_ = -1;
    return std::nullopt;
  }
  // A voice glides; a plucked string holds its pitch.
  if (note == runNote_ &&
      (std::max<double>(runHighest_, midi) - std::min<double>(runLowest_, midi)) * 100.0 >
          kRunSpreadCents)
    runNote_ = -1;
  if (note != runNote_) {
    runNote_ = note;
    runStart_ = frame.time;
    runCents_ = 0;
    runHz_ = 0;
    runFrames_ = 0;
    runLowest_ = runHighest_ = midi;
  }
  runLowest_ = std::min(runLowest_, midi);
  runHighest_ = std::max(runHighest_, midi);
  runCents_ += cents;
  runHz_ += hz;
  ++runFrames_;
  // A frame covers the hop before its time; the run has held from the hop
  // before its first frame.
  const double held = frame.time - runStart_ + step;
  // A noisy room (people talking) holds pitches now and then for a moment:
  // there a note must hold longer, up to `noisyHoldSeconds` more.
  const double noisy = std::clamp((floorDb_ - options_.quietFloorDb) / 20.0, 0.0, 1.0);
  if (held + 1e-9 < options_.stableSeconds + noisy * options_.noisyHoldSeconds) return std::nullopt;
  // The note before it may still ring too (another string).
  if ((note == ringing_ || note == ringingBefore_) && onsetTime_) {
    // The note that rang before the attack: while the pitch window still
    // reaches back before the attack, it may be only that ringing.
    if (frame.time + 1e-9 < *onsetTime_ + options_.windowSeconds + options_.stableSeconds)
      return std::nullopt;
    // The onset function's flicker on a steady tone is no pluck.
    if (onsetRiseDb_ < options_.replayRiseDb) {
      armed_ = false;
      onsetTime_.reset();
      runNote_ = -1;
      return std::nullopt;
    }
  }

  armed_ = false;
  armedBySilence_ = false;
  takenAt_ = frame.time;
  if (note != ringing_) ringingBefore_ = ringing_;
  ringing_ = note;
  lastTaken_ = note;
  ringingHz_ = float(runHz_ / runFrames_);
  TakenNote taken;
  taken.midi = note;
  taken.cents = static_cast<float>(runCents_ / runFrames_);
  taken.time = frame.time;
  taken.onsetTime = onsetTime_.value_or(runStart_ - step);
  onsetTime_.reset();
  runNote_ = -1;
  learnTuning(taken.cents);
  if (isOwnNote(note, frame.time)) return std::nullopt;
  return taken;
}

}  // namespace fretlark
