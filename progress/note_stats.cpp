/*
 * Scores how well a note is known from its accuracy and its median answer time.
 */
#include "progress/note_stats.h"

#include <algorithm>

namespace fretlark {

std::optional<double> knowledge(const NoteStats& stats) {
  if (stats.answers <= 0) return std::nullopt;
  // A median of 3750 ms gives speed (6000 - 3750) / 4500 = 0.5, so accuracy is scaled by 0.75.
  const double speed = std::clamp(
      static_cast<double>(kSlowAnswerMs - stats.medianMs) / (kSlowAnswerMs - kQuickAnswerMs), 0.0,
      1.0);
  return std::clamp(stats.accuracy(), 0.0, 1.0) * (0.5 + 0.5 * speed);
}

}  // namespace fretlark
