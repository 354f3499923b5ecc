#pragma once

#include <atomic>
#include <optional>

#include "core/listening/pitch_tracker.h"

namespace fretlark {

// A note the segmenter took from the stream of pitch frames.
struct TakenNote {
  int midi = 0;
  float cents = 0;       // how far the held pitch lay from the note, -50..50
  double time = 0;       // when it was taken (the frame that completed it)
  double onsetTime = 0;  // when it began: its onset, or the first frame of its pitch
};

// Turns pitch frames into notes. A note is taken once its pitch has held for
// a short time after an attack; a held note is taken once, and the next one
// needs a new attack or a silence before it. Repeating the same note is
// playing it again, so it counts again.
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
    float gateDb = -50;            // quieter hops count as silence
    double silenceSeconds = 0.05;  // this much silence lets the next note be taken
    // After a silence, a note without an attack must come this far above the
    // gate: a dying note that hovers about the gate is not played again.
    float rearmMarginDb = 6;
    float centsTolerance = 40;     // a frame further from its note belongs to no note
    double ownNoteRelease = 0.35;  // the gate holds this long after the own note ends
    // An attack reported this soon after a note was taken is that note's own
    // (the onset function can see it a few hops after the pitch settled).
    double onsetGuardSeconds = 0.08;
  };

  NoteSegmenter() : NoteSegmenter(Options{}) {}
  explicit NoteSegmenter(Options options) : options_(options) {}

  std::optional<TakenNote> push(const PitchFrame& frame);

  void ownNoteStarted(int midi);
  void ownNoteEnded(double time);
  // Whether a note of `midi` heard at `time` would be the program's own.
  bool isOwnNote(int midi, double time) const;

  // Forgets any note under way; the next one is taken without a new attack.
  void reset();

  const Options& options() const { return options_; }
  void setGateDb(float db) { options_.gateDb = db; }

 private:
  Options options_;
  bool armed_ = true;
  bool armedBySilence_ = false;
  double silentFor_ = 0;
  double lastTime_ = -1;
  double takenAt_ = -1e9;
  std::optional<double> onsetTime_;
  int runNote_ = -1;
  double runStart_ = 0;
  double runCents_ = 0;
  int runFrames_ = 0;

  std::atomic<int> ownMidi_{-1};
  std::atomic<double> ownEnd_{0};
  std::atomic<bool> ownSounding_{false};
};

}  // namespace fretlark
