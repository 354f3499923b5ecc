/*
 * Fits the FSRS weights to one history. prepare sorts and grades the answers once and reduces them
 * to Steps with dense item indices. meanLoss replays those Steps under given weights and averages
 * the log loss of each answer to an item seen before. fitParameters runs Adam on that loss plus a
 * pull towards the starting weights, takes the gradient numerically and keeps the best point it
 * has seen.
 */
#include "core/memory/fitting.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace fretlark {

namespace {

// One answer, reduced to what the loss needs: everything that does not depend
// on the weights (grades, days, the item's previous answer) worked out once.
struct Step {
  int item = 0;
  bool first = false;
  bool right = false;
  Grade grade = Grade::Good;
  int elapsedDays = 0;   // whole days since the item's previous answer
  double sinceLast = 0;  // days, with fractions, since then
};

struct Prepared {
  std::vector<Step> steps;
  int items = 0;
  int scored = 0;
};

Prepared prepare(std::vector<RecordedAnswer> history, DayClock days) {
  std::stable_sort(
      history.begin(), history.end(),
      [](const RecordedAnswer& a, const RecordedAnswer& b) { return a.atMs < b.atMs; });
  struct Last {
    int index;
    std::int64_t atMs;
    std::int64_t day;
  };
  std::unordered_map<ItemKey, Last> last;
  GradeBands bands;
  Prepared p;
  p.steps.reserve(history.size());
  for (const RecordedAnswer& a : history) {
    Step s;
    s.right = a.right;
    // Graded before it joins the bands, so each grade rests only on earlier answers' times, as in
    // MemoryModel::add.
    s.grade = bands.grade(a.study, a.right, a.answerMs);
    bands.add(a.study, a.right, a.answerMs);
    const std::int64_t day = days.dayOf(a.atMs);
    // Items get dense indices in order of first answer, so meanLoss can keep their states in a
    // vector rather than a map.
    auto [it, isNew] = last.try_emplace(a.item, Last{p.items, a.atMs, day});
    if (isNew) {
      s.first = true;
      s.item = p.items++;
    } else {
      s.item = it->second.index;
      s.elapsedDays =
          static_cast<int>(std::clamp<std::int64_t>(day - it->second.day, 0, 1'000'000));
      s.sinceLast = daysBetween(it->second.atMs, a.atMs);
      if (a.atMs >= it->second.atMs) it->second = {s.item, a.atMs, day};
      ++p.scored;
    }
    p.steps.push_back(s);
  }
  return p;
}

double meanLoss(const Prepared& p, const FsrsParameters& w) {
  const Fsrs fsrs(w);
  std::vector<MemoryState> state(static_cast<std::size_t>(p.items));
  double sum = 0;
  for (const Step& s : p.steps) {
    MemoryState& m = state[static_cast<std::size_t>(s.item)];
    if (s.first) {
      m = fsrs.first(s.grade);
      continue;
    }
    // Recall is predicted from fractional days before the state moves on; the clamp caps one
    // answer's loss at about 9.2.
    const double r = std::clamp(fsrs.recall(s.sinceLast, m.stability), 1e-4, 1.0 - 1e-4);
    sum -= s.right ? std::log(r) : std::log(1.0 - r);
    m = fsrs.next(m, s.elapsedDays, s.grade);
  }
  return p.scored > 0 ? sum / p.scored : 0;
}

}  // namespace

std::optional<FitResult> fitParameters(std::vector<RecordedAnswer> history,
                                       const FitOptions& options, DayClock days,
                                       const FsrsParameters& start) {
  const Prepared p = prepare(std::move(history), days);
  // At least one scored answer is needed even when minimumAnswers is 0 or less, which also keeps
  // the division in priorWeight by a positive count.
  if (p.scored < std::max(1, options.minimumAnswers)) return std::nullopt;

  const auto& lo = FsrsParameters::lowerBounds();
  const auto& hi = FsrsParameters::upperBounds();
  const FsrsParameters from = FsrsParameters::clamped(start.w).value_or(FsrsParameters::defaults());
  // The prior fades as the history grows: with the default 200 and 1000 scored answers it weighs
  // 0.2 beside the mean loss, with 200 scored it weighs 1.0.
  const double priorWeight = options.priorAnswers / p.scored;
  const auto objective = [&](const FsrsParameters& w) {
    double prior = 0;
    for (std::size_t i = 0; i < w.w.size(); ++i) {
      const double d = (w.w[i] - from.w[i]) / (hi[i] - lo[i]);
      prior += d * d;
    }
    return meanLoss(p, w) + priorWeight * prior;
  };

  // Adam over the weights, each measured in its allowed range so that one
  // learning rate suits them all.
  FsrsParameters w = from;
  std::array<double, 21> m{}, v{};
  constexpr double kBeta1 = 0.9, kBeta2 = 0.999, kEpsilon = 1e-8;
  FsrsParameters best = w;
  double bestObjective = objective(w);
  // Each step costs 43 objective evaluations, and each of them replays the whole history.
  for (int step = 1; step <= options.steps; ++step) {
    std::array<double, 21> grad{};
    for (std::size_t i = 0; i < 21; ++i) {
      // At a bound the step is cut to one side and span shrinks with it, so the quotient stays a
      // true slope.
      const double h = 1e-4 * (hi[i] - lo[i]);
      FsrsParameters up = w, down = w;
      up.w[i] = std::min(hi[i], w.w[i] + h);
      down.w[i] = std::max(lo[i], w.w[i] - h);
      const double span = up.w[i] - down.w[i];
      // In range units, so that the step below is in range units too.
      grad[i] = span > 0 ? (objective(up) - objective(down)) / span * (hi[i] - lo[i]) : 0;
    }
    // A cosine schedule brings the steps down to nothing by the end.
    const double rate =
        options.learningRate * 0.5 * (1.0 + std::cos(M_PI * (step - 1) / options.steps));
    // With 150 steps the rate runs from 0.03 at step 1 through 0.015 at step 76 to about 0.000003
    // at step 150.
    for (std::size_t i = 0; i < 21; ++i) {
      m[i] = kBeta1 * m[i] + (1 - kBeta1) * grad[i];
      v[i] = kBeta2 * v[i] + (1 - kBeta2) * grad[i] * grad[i];
      // m and v start at 0; dividing by 1 - beta^step removes that bias, so at step 1 mHat is the
      // gradient itself.
      const double mHat = m[i] / (1 - std::pow(kBeta1, step));
      const double vHat = v[i] / (1 - std::pow(kBeta2, step));
      w.w[i] -= rate * (hi[i] - lo[i]) * mHat / (std::sqrt(vHat) + kEpsilon);
      w.w[i] = std::clamp(w.w[i], lo[i], hi[i]);
    }
    const double o = objective(w);
    // The lowest objective seen wins, so the result is never worse than the start by that measure;
    // with 0 steps the result is the start.
    if (o < bestObjective) {
      bestObjective = o;
      best = w;
    }
  }
  FitResult result;
  result.parameters = best;
  // Both reported losses leave out the prior.
  result.lossBefore = meanLoss(p, from);
  result.lossAfter = meanLoss(p, best);
  result.answers = p.scored;
  return result;
}

}  // namespace fretlark
