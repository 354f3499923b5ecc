#include "core/progress/weighted_draw.h"

#include <algorithm>

namespace fretlark {

double weakSpotWeight(const NoteStats& stats) {
  return 1.0 + 4.0 * (1.0 - knowledge(stats).value_or(0.5));
}

int weightedStaffEntry(const std::array<NoteStats, 22>& stats, double r, int lastEntry) {
  std::array<double, 22> weights{};
  double total = 0;
  for (int entry = 1; entry <= 21; ++entry) {
    weights[entry] = entry == lastEntry ? 0.0 : weakSpotWeight(stats[entry]);
    total += weights[entry];
  }
  const double target = std::clamp(r, 0.0, 1.0) * total;
  double sum = 0;
  int last = 0;
  for (int entry = 1; entry <= 21; ++entry) {
    if (weights[entry] <= 0) continue;
    sum += weights[entry];
    last = entry;
    if (target < sum) return entry;
  }
  // r at (or rounding past) the very top: the last entry that can come up.
  return last;
}

}  // namespace fretlark
