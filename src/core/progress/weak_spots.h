#pragma once

#include <array>
#include <deque>
#include <vector>

#include "core/progress/answer_store.h"
#include "core/progress/note_stats.h"

namespace fretlark {

// Each staff note's latest answers, held in memory for the draw that favours
// weak spots: read from the progress file once, then kept up to date answer
// by answer, so a draw never waits on the disk.
class WeakSpots {
 public:
  // The answers a note is judged on, as in the Progress window.
  static constexpr int kLastAnswers = 20;

  using Latest = std::array<std::vector<AnswerStore::Outcome>, 22>;
  // Takes each entry's latest answers, newest first (as the store gives them).
  void load(const Latest& latest);
  void add(int entry, bool right, int responseMs);
  void clear();

  NoteStats stats(int entry) const;
  // The next staff entry (1..21) for a uniform r in [0, 1), never `shownEntry`.
  int draw(double r, int shownEntry) const;

 private:
  // Oldest first.
  std::array<std::deque<AnswerStore::Outcome>, 22> latest_;
};

}  // namespace fretlark
