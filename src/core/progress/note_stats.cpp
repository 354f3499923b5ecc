/*
 * Turns a note's answer times and results into its median time and a 0-to-1 knowledge score.
 */
#include "core/progress/note_stats.h"

#include <algorithm>

namespace fretlark {

int medianOf(std::vector<int> times) {
  if (times.empty()) return 0;
  std::sort(times.begin(), times.end());
  const std::size_t n = times.size();
  if (n % 2 == 1) return times[n / 2];
  // Summing as long long keeps two large times from overflowing; 3 and 4 give (3+4+1)/2 = 4.
  return static_cast<int>((static_cast<long long>(times[n / 2 - 1]) + times[n / 2] + 1) / 2);
}

std::optional<double> knowledge(const NoteStats& stats) {
  if (stats.answers <= 0) return std::nullopt;
  // A 3750 ms median gives speed 0.5, so accuracy is scaled by 0.75.
  const double speed = std::clamp(
      static_cast<double>(kSlowAnswerMs - stats.medianMs) / (kSlowAnswerMs - kQuickAnswerMs), 0.0,
      1.0);
  return std::clamp(stats.accuracy(), 0.0, 1.0) * (0.5 + 0.5 * speed);
}

}  // namespace fretlark
