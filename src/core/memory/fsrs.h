#pragma once

#include <array>
#include <optional>

namespace fretlark {

// How an answer went, in the four grades the memory model knows.
enum class Grade : int { Again = 1, Hard = 2, Good = 3, Easy = 4 };

// What the model believes about one item: its stability (the days until the
// chance of recall falls to 90 %) and its difficulty (1 easiest .. 10 hardest).
struct MemoryState {
  double stability = 0;
  double difficulty = 0;
  friend bool operator==(const MemoryState&, const MemoryState&) = default;
};

// The 21 weights of the model, w0 .. w20.
struct FsrsParameters {
  std::array<double, 21> w{};

  // The published defaults of FSRS-6.
  static FsrsParameters defaults();
  // The weights each kept inside the range the published optimiser allows,
  // which keeps every formula finite; nothing for a weight that is not a number.
  static std::optional<FsrsParameters> clamped(const std::array<double, 21>& w);
  static const std::array<double, 21>& lowerBounds();
  static const std::array<double, 21>& upperBounds();
};

// FSRS-6, the memory model of the open-spaced-repetition project, written from
// its published formulas ("The Algorithm" in its wiki, FSRS-6 section; the
// constants as its reference implementations use them):
//   R(t, S) = (1 + F t / S)^-w20,  F = 0.9^(-1/w20) - 1
//   S0(G) = w[G-1],  D0(G) = w4 - e^(w5 (G-1)) + 1
//   D'   = w7 D0(4) + (1 - w7) (D - w6 (G-3) (10 - D) / 9), in [1, 10]
//   S'r  = S (1 + e^w8 (11 - D) S^-w9 (e^(w10 (1-R)) - 1) [w15 if Hard] [w16 if Easy])
//   S'f  = min(w11 D^-w12 ((S+1)^w13 - 1) e^(w14 (1-R)),  S / e^(w17 w18))
//   same day: S' = S e^(w17 (G - 3 + w18)) S^-w19, never below S for Good and Easy
// Stabilities are kept within [0.001, 36500] days.
class Fsrs {
 public:
  static constexpr double kMinStability = 0.001;
  static constexpr double kMaxStability = 36500;

  explicit Fsrs(const FsrsParameters& parameters = FsrsParameters::defaults());

  const FsrsParameters& parameters() const { return p_; }

  // The chance of recall `elapsedDays` after the last review. The curve takes
  // fractions of a day: within a session the order of what fades first matters.
  double recall(double elapsedDays, double stability) const;
  // The days after which recall falls to `retention` (0 < retention < 1).
  double daysUntil(double retention, double stability) const;

  // The state after an item's first answer.
  MemoryState first(Grade grade) const;
  // The state after a later answer, `elapsedDays` whole days after the
  // previous one (0: the same day, which has a rule of its own).
  MemoryState next(const MemoryState& state, int elapsedDays, Grade grade) const;

  double initialDifficulty(Grade grade) const;  // not held to [1, 10]
  double nextDifficulty(double difficulty, Grade grade) const;
  double stabilityAfterRecall(const MemoryState& state, double recall, Grade grade) const;
  double stabilityAfterLapse(const MemoryState& state, double recall) const;
  double sameDayStability(double stability, Grade grade) const;

 private:
  double w(int i) const { return p_.w[static_cast<std::size_t>(i)]; }

  FsrsParameters p_;
  double decay_ = 0;   // -w20
  double factor_ = 0;  // F
};

}  // namespace fretlark
