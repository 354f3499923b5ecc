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

// One note's answers gathered one at a time into its NoteStats.
class NoteStatsTally {
 public:
  void add(bool right, int responseMs) {
    ++stats_.answers;
    stats_.right += right ? 1 : 0;
    times_.push_back(responseMs);
  }
  NoteStats stats() const {
    NoteStats s = stats_;
    s.medianMs = medianOf(times_);
    return s;
  }

 private:
  NoteStats stats_;
  std::vector<int> times_;
};

// Response times at or under the first count as quick, at or over the second as slow.
inline constexpr int kQuickAnswerMs = 1500;
inline constexpr int kSlowAnswerMs = 6000;

// How well a note is known, 0 to 1: its accuracy, weighed down by as much as a
// half when its answers are slow. Nothing when it has no answers yet.
std::optional<double> knowledge(const NoteStats& stats);

}  // namespace fretlark
