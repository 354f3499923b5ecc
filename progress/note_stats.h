#pragma once

#include <optional>
#include <vector>

namespace fretlark {

// How one staff note or one fretboard position has gone over its last answers.
struct NoteStats {
  int answers = 0;
  int right = 0;
  int medianMs = 0;  // median response time of those answers

  double accuracy() const { return answers > 0 ? static_cast<double>(right) / answers : 0.0; }
};

// The middle of some response times (of an even count, the mean of the two
// middle ones, rounded up); 0 for none.
int medianOf(std::vector<int> times);

// Response times at or under the first count as quick, at or over the second as slow.
inline constexpr int kQuickAnswerMs = 1500;
inline constexpr int kSlowAnswerMs = 6000;

// How well a note is known, 0 to 1: its accuracy, weighed down by as much as a
// half when its answers are slow. Nothing when it has no answers yet.
std::optional<double> knowledge(const NoteStats& stats);

}  // namespace fretlark
