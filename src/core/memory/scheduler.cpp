#include "core/memory/scheduler.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace fretlark {

namespace {

// A small generator of many uniform numbers from the one draw it is given.
class SplitMix {
 public:
  explicit SplitMix(double r)
      : state_(static_cast<std::uint64_t>(std::clamp(std::isnan(r) ? 0.0 : r, 0.0, 1.0) *
                                          9007199254740992.0)) {}
  double uniform() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) / 9007199254740992.0;
  }

 private:
  std::uint64_t state_;
};

}  // namespace

Scheduler::Scheduler(SchedulerOptions options) : options_(options) {}

std::optional<ItemKey> Scheduler::next(std::span<const ItemKey> scope, const MemoryModel& memory,
                                       std::int64_t nowMs, std::optional<ItemKey> last,
                                       double r) const {
  if (scope.empty()) return std::nullopt;
  SplitMix random(r);

  // The answered item most at risk, its risk of being forgotten shaken a little.
  std::optional<ItemKey> weakest;
  double weakestRisk = -1;
  double lowestRecall = 1;
  const std::size_t choice = static_cast<std::size_t>(std::max(1, options_.newItemChoice));
  std::vector<ItemKey> unseen;  // the first few never answered
  for (const ItemKey item : scope) {
    if (last && item == *last) continue;
    const std::optional<double> recall = memory.recall(item, nowMs);
    if (!recall) {
      if (unseen.size() < choice) unseen.push_back(item);
      continue;
    }
    lowestRecall = std::min(lowestRecall, *recall);
    const double risk = (1.0 - *recall) * (1.0 + options_.jitter * random.uniform());
    if (risk > weakestRisk) {
      weakestRisk = risk;
      weakest = item;
    }
  }

  const bool spaced = memory.answersSinceNewItem() >= options_.answersBetweenNewItems;
  const bool nothingDue = lowestRecall >= options_.dueRecall;
  if (!unseen.empty() && (!weakest || (spaced && nothingDue))) {
    const auto pick =
        static_cast<std::size_t>(random.uniform() * static_cast<double>(unseen.size()));
    return unseen[std::min(pick, unseen.size() - 1)];
  }
  if (weakest) return weakest;
  // Only the item just asked is in scope.
  return last;
}

}  // namespace fretlark
