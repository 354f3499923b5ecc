#pragma once

#include <array>
#include <atomic>
#include <deque>
#include <optional>

#include "core/listening/pitch_tracker.h"

namespace fretlark {

// A note the segmenter took from the stream of pitch frames.
struct TakenNote {
  int midi = 0;
  float cents = 0;       // how far the held pitch lay from the note, -50..50
  double time = 0;       // when it was taken (the frame that completed it)
  double onsetTime = 0;  // when it began: its attack, or the first frame of its pitch
};

// Turns pitch frames into notes. A note is taken once its pitch has held for
// a short time after an attack; a held note is taken once, however long it
// sounds, and the next one needs a new attack or a silence before it.
// Repeating the same note is playing it again, so it counts again.
//
// A real room is not silent: the level that counts as silence follows the
// room's noise floor, measured all the time as the quietest level of the
// last seconds, and an attack is a rise of the level (or a sharp change the
// onset function sees, when a new pitch follows it), never the flicker a
// steady tone gives. While a note still rings, the next attack's first
// moments still carry it: the ringing note is taken again only once the new
// sound has filled the pitch window and still has its pitch. So does a note
// that rose from under the gate: the pitch window still holds the last
// note's faint tail, which the pitch method weighs as much as the new sound,
// so the last note's pitch counts only once the new sound fills half the window. Notes outside
// the instrument's range are never taken. A guitar tuned a little away from
// A 440 is followed: the notes are read against the tuning its last notes
// showed.
//
// While the program itself sounds a note, what the microphone hears of it is
// not the guitarist's answer: a note at that pitch, an octave below it (a
// detector's usual slip) or at one of its first eight harmonics (a small
// speaker gives little fundamental) is consumed without being taken, until a
// short release after the note ends. Other notes pass. The gate can be set
// from another thread than the one pushing frames.
//
// Times are seconds on one clock of the caller's choosing.
class NoteSegmenter {
 public:
  struct Options {
    // Measured by the pitch benchmark: a shorter hold or a lower confidence
    // lets an attack's octave or neighbouring note through.
    double stableSeconds = 0.015;  // the pitch must hold this long
    float minConfidence = 0.9f;    // for methods that report one
    float gateDb = -60;            // the quietest level that can be a note
    // Above the measured noise floor, a note must come this far.
    float floorMarginDb = 10;
    double floorSeconds = 3;  // the floor is the quietest level this far back
    // Above this floor the room is noisy, and 20 dB above it a note must hold
    // its pitch `noisyHoldSeconds` longer.
    float quietFloorDb = -60;
    double noisyHoldSeconds = 0.025;
    double silenceSeconds = 0.05;  // this much silence lets the next note be taken
    // After a silence, a note without an attack must come this far above the
    // gate: a dying note that hovers about the gate is not played again.
    float rearmMarginDb = 6;
    float centsTolerance = 40;     // a frame further from its note belongs to no note
    double ownNoteRelease = 0.35;  // the gate holds this long after the own note ends
    // An attack reported this soon after a note was taken is that note's own
    // (the onset function can see it a few hops after the pitch settled).
    double onsetGuardSeconds = 0.08;
    // A rise of the level over its lowest of the last `riseSeconds` that is an
    // attack by itself, and the smaller one that makes the onset function's
    // report an attack of the note that rings.
    float attackRiseDb = 9;
    float replayRiseDb = 2.5f;
    double riseSeconds = 0.1;
    // How long the pitch window lasts: the note still ringing is taken again
    // only once the window lies wholly after the attack.
    double windowSeconds = 1280.0 / 48000.0;
    // Nothing is taken this early in the stream: the floor is being measured.
    double settleSeconds = 0.2;
    int lowest = 0;  // the instrument's range, as MIDI notes
    int highest = 127;
    bool followTuning = true;
  };

  NoteSegmenter() : NoteSegmenter(Options{}) {}
  explicit NoteSegmenter(Options options);

  // `cancelled`, when given, is the same hop with the note that still rings
  // taken out (see PeriodCanceller): after an attack its pitch is the new note's.
  std::optional<TakenNote> push(const PitchFrame& frame, const PitchFrame* cancelled = nullptr);
  // The pitch of the note taken last while it may still ring, Hz; 0 for none.
  float ringingHz() const { return ringing_ >= 0 ? ringingHz_ : 0.f; }

  void ownNoteStarted(int midi);
  void ownNoteEnded(double time);
  // Whether a note of `midi` heard at `time` would be the program's own.
  bool isOwnNote(int midi, double time) const;

  // Forgets any note under way; the next one is taken without a new attack.
  void reset();

  const Options& options() const { return options_; }
  void setGateDb(float db) { options_.gateDb = db; }
  void setFloorMarginDb(float db) { options_.floorMarginDb = db; }
  // The instrument's range, and how long the tracker's pitch window lasts.
  void setRange(int lowest, int highest, double windowSeconds);

  // The measured noise floor and the level a note must reach now, dBFS.
  float noiseFloorDb() const { return floorDb_; }
  float effectiveGateDb() const;
  // How far the instrument's tuning lies from A 440, as its notes showed, cents.
  float tuningCents() const { return tuningCents_; }

 private:
  void trackFloor(const PitchFrame& frame);
  void learnTuning(float cents);

  Options options_;
  bool armed_ = true;
  bool armedBySilence_ = false;
  double silentFor_ = 0;
  double lastTime_ = -1;
  double firstTime_ = -1;
  double takenAt_ = -1e9;
  double lastAttack_ = -1e9;
  double hopSeconds_ = 256.0 / 48000.0;
  std::optional<double> onsetTime_;
  float onsetRiseDb_ = 0;
  float previousRise_ = 0;
  int runNote_ = -1;
  double runStart_ = 0;
  double runCents_ = 0;
  int runFrames_ = 0;
  // The note taken last, while it may still ring (until a silence).
  int ringing_ = -1;
  // The note taken last, however long ago, and when the sound last came up
  // over the gate (the start of the hop that did).
  int lastTaken_ = -1;
  bool underGate_ = true;
  double soundSince_ = -1e9;
  int ringingBefore_ = -1;  // the one taken before it, while it may ring too
  float ringingHz_ = 0;
  double runHz_ = 0;
  double runLowest_ = 0, runHighest_ = 0;

  // The noise floor: the quietest level of each quarter second, kept for
  // `floorSeconds`.
  float floorDb_ = -120;
  float blockMinDb_ = 0;
  double blockStart_ = -1;  // below 0 until the first frame
  int floorFrames_ = 0;
  std::deque<float> blockMins_;
  // The levels of the last `riseSeconds`, for the rise at an attack.
  std::deque<std::pair<double, float>> recent_;

  float tuningCents_ = 0;
  std::array<float, 7> tuningSeen_{};
  int tuningCount_ = 0;

  std::atomic<int> ownMidi_{-1};
  std::atomic<double> ownEnd_{0};
  std::atomic<bool> ownSounding_{false};
};

}  // namespace fretlark
