/*
 * Implements the FSRS-6 update rules over one set of weights. The constructor fixes the weights,
 * falling back to the defaults when any is NaN, and derives the decay and factor of the forgetting
 * curve that recall and daysUntil share. next picks the same-day rule or, after a gap, the recall
 * or lapse rule, fed by the curve's recall for whole elapsed days. Each stability read in or
 * written out passes through the clamps, so a damaged state cannot spread NaN.
 */
#include "core/memory/fsrs.h"

#include <algorithm>
#include <cmath>

namespace fretlark {

namespace {

constexpr double kMinDifficulty = 1.0;
constexpr double kMaxDifficulty = 10.0;

// A NaN becomes 5.5, the middle of the range.
double clampDifficulty(double d) {
  // A state read back from a damaged file may hold anything.
  if (std::isnan(d)) return (kMinDifficulty + kMaxDifficulty) / 2;
  return std::clamp(d, kMinDifficulty, kMaxDifficulty);
}

double clampStability(double s) {
  // A NaN would poison every later answer of the item: the shortest memory instead.
  if (std::isnan(s)) return Fsrs::kMinStability;
  return std::clamp(s, Fsrs::kMinStability, Fsrs::kMaxStability);
}

int gradeNumber(Grade g) {
  // Casts outside 1..4 are folded in, so first() only ever reads w0..w3.
  return std::clamp(static_cast<int>(g), 1, 4);
}

}  // namespace

FsrsParameters FsrsParameters::defaults() {
  return {{0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001,  1.8722, 0.1666, 0.796,
           1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542}};
}

const std::array<double, 21>& FsrsParameters::lowerBounds() {
  static const std::array<double, 21> b{0.001, 0.001, 0.001, 0.001, 1.0,   0.001, 0.001,
                                        0.001, 0.0,   0.0,   0.001, 0.001, 0.001, 0.001,
                                        0.0,   0.0,   1.0,   0.0,   0.0,   0.0,   0.1};
  return b;
}

const std::array<double, 21>& FsrsParameters::upperBounds() {
  static const std::array<double, 21> b{100.0, 100.0, 100.0, 100.0, 10.0, 4.0,  4.0,
                                        0.75,  4.5,   0.8,   3.5,   5.0,  0.25, 0.9,
                                        4.0,   1.0,   6.0,   2.0,   2.0,  0.8,  0.8};
  return b;
}

std::optional<FsrsParameters> FsrsParameters::clamped(const std::array<double, 21>& w) {
  FsrsParameters p;
  for (std::size_t i = 0; i < w.size(); ++i) {
    if (std::isnan(w[i])) return std::nullopt;
    p.w[i] = std::clamp(w[i], lowerBounds()[i], upperBounds()[i]);
  }
  return p;
}

Fsrs::Fsrs(const FsrsParameters& parameters)
    : p_(FsrsParameters::clamped(parameters.w).value_or(FsrsParameters::defaults())) {
  // w20's lower bound of 0.1 keeps decay_ nonzero, so 1.0 / decay_ stays finite.
  decay_ = -w(20);
  // F is chosen so that recall(S, S) = (1 + F)^decay = 0.9, which makes stability the days to 90
  // %; with the default w20 = 0.1542, F is about 0.98.
  factor_ = std::pow(0.9, 1.0 / decay_) - 1.0;
}

double Fsrs::recall(double elapsedDays, double stability) const {
  // A negative or NaN gap counts as no time at all, giving recall 1.
  const double t = std::isnan(elapsedDays) ? 0.0 : std::max(0.0, elapsedDays);
  return std::pow(1.0 + factor_ * t / clampStability(stability), decay_);
}

double Fsrs::daysUntil(double retention, double stability) const {
  const double r = std::clamp(retention, 0.0001, 0.9999);
  // The curve solved for t: at retention 0.9 the bracket equals F, so the result is the stability
  // itself.
  return clampStability(stability) / factor_ * (std::pow(r, 1.0 / decay_) - 1.0);
}

double Fsrs::initialDifficulty(Grade grade) const {
  // With the defaults Good gives 6.4133 - e^1.6668 + 1, about 2.12, and Easy about -4.77, which is
  // why first() clamps it.
  return w(4) - std::exp(w(5) * (gradeNumber(grade) - 1)) + 1.0;
}

MemoryState Fsrs::first(Grade grade) const {
  // The starting stability is w0..w3 by grade: Good starts at w2 = 2.3065 days with the defaults.
  return {clampStability(w(gradeNumber(grade) - 1)), clampDifficulty(initialDifficulty(grade))};
}

double Fsrs::nextDifficulty(double difficulty, Grade grade) const {
  // Again adds 2 w6, Hard adds w6, Good nothing, Easy takes w6 away, before damping.
  const double delta = -w(6) * (gradeNumber(grade) - 3);
  // Linear damping: the nearer the top, the smaller each step towards it.
  const double damped = difficulty + delta * (10.0 - difficulty) / 9.0;
  // Mean reversion towards the difficulty of a first Easy, unclamped.
  return clampDifficulty(w(7) * initialDifficulty(Grade::Easy) + (1.0 - w(7)) * damped);
}

double Fsrs::stabilityAfterRecall(const MemoryState& state, double recall, Grade grade) const {
  const double hardPenalty = grade == Grade::Hard ? w(15) : 1.0;
  const double easyBonus = grade == Grade::Easy ? w(16) : 1.0;
  const double s = clampStability(state.stability);
  // Growth is 0 when recall is 1 and rises as recall falls, so a review that came late lengthens
  // stability more; it shrinks as difficulty or stability grows.
  const double growth = std::exp(w(8)) * (11.0 - clampDifficulty(state.difficulty)) *
                        std::pow(s, -w(9)) * (std::exp(w(10) * (1.0 - recall)) - 1.0) *
                        hardPenalty * easyBonus;
  return clampStability(s * (1.0 + growth));
}

double Fsrs::stabilityAfterLapse(const MemoryState& state, double recall) const {
  const double s = clampStability(state.stability);
  const double longTerm = w(11) * std::pow(clampDifficulty(state.difficulty), -w(12)) *
                          (std::pow(s + 1.0, w(13)) - 1.0) * std::exp(w(14) * (1.0 - recall));
  // With w17 and w18 at least 0 this ceiling is at most s, so a lapse never raises stability.
  const double shortTermCeiling = s / std::exp(w(17) * w(18));
  return clampStability(std::min(longTerm, shortTermCeiling));
}

double Fsrs::sameDayStability(double stability, Grade grade) const {
  const double s = clampStability(stability);
  double increase = std::exp(w(17) * (gradeNumber(grade) - 3 + w(18))) * std::pow(s, -w(19));
  // Again and Hard may shorten stability within a day; Good and Easy never do.
  if (grade == Grade::Good || grade == Grade::Easy) increase = std::max(increase, 1.0);
  return clampStability(s * increase);
}

MemoryState Fsrs::next(const MemoryState& state, int elapsedDays, Grade grade) const {
  MemoryState after;
  after.difficulty = nextDifficulty(clampDifficulty(state.difficulty), grade);
  // Zero or negative days, from the same day or an answer out of order, take the same-day rule.
  if (elapsedDays <= 0) {
    after.stability = sameDayStability(state.stability, grade);
  } else {
    // Recall here is taken at whole days, not at the fractional time the answer came.
    const double r = recall(elapsedDays, state.stability);
    after.stability = grade == Grade::Again ? stabilityAfterLapse(state, r)
                                            : stabilityAfterRecall(state, r, grade);
  }
  return after;
}

}  // namespace fretlark
