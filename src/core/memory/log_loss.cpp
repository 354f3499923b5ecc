/*
 * Scores how well an FSRS model foretold a history. It replays the answers in time order through a
 * MemoryModel, and before each answer is taken in it tallies the predicted recall against the
 * outcome. One tally holds every scored answer, the other only the first of each item's day.
 */
#include "core/memory/log_loss.h"

#include <algorithm>
#include <cmath>

namespace fretlark {

namespace {

struct Tally {
  double modelSum = 0;
  std::vector<char> outcomes;

  void add(double p, bool right) {
    // Kept off 0 and 1, so one confident miss is costly but not infinite.
    const double q = std::clamp(p, 1e-4, 1.0 - 1e-4);
    modelSum -= right ? std::log(q) : std::log(1.0 - q);
    outcomes.push_back(right ? 1 : 0);
  }

  LogLoss result() const {
    LogLoss loss;
    loss.answers = outcomes.size();
    if (outcomes.empty()) return loss;
    const double n = static_cast<double>(outcomes.size());
    double rights = 0;
    for (char o : outcomes) rights += o;
    const double mean = std::clamp(rights / n, 1e-4, 1.0 - 1e-4);
    loss.model = modelSum / n;
    // The constant guess's loss is the entropy of the share of right answers: 80 right of 100
    // gives about 0.500.
    loss.constant = -(rights * std::log(mean) + (n - rights) * std::log(1.0 - mean)) / n;
    return loss;
  }
};

}  // namespace

LogLosses nextAnswerLogLoss(std::vector<RecordedAnswer> history, const Fsrs& fsrs, DayClock days,
                            std::int64_t scoreFromMs) {
  std::stable_sort(
      history.begin(), history.end(),
      [](const RecordedAnswer& a, const RecordedAnswer& b) { return a.atMs < b.atMs; });
  MemoryModel model(fsrs, days);
  Tally all, firstOfDay;
  for (const RecordedAnswer& a : history) {
    // Looked up before model.add, so each prediction rests only on earlier answers.
    const ItemMemory* m = a.atMs >= scoreFromMs ? model.find(a.item) : nullptr;
    if (m) {
      const double p = fsrs.recall(daysBetween(m->lastReviewMs, a.atMs), m->state.stability);
      all.add(p, a.right);
      if (days.dayOf(a.atMs) > m->lastDay) firstOfDay.add(p, a.right);
    }
    model.add(a);
  }
  return {all.result(), firstOfDay.result()};
}

}  // namespace fretlark
