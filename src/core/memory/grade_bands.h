#pragma once

#include <deque>
#include <map>
#include <vector>

#include "core/memory/fsrs.h"

namespace fretlark {

// Turns what the program measures into a grade: a wrong answer is Again; a
// right one is Easy when it came at most half the player's usual time, Hard
// when it took at least twice that, Good between. The usual time is the
// median of the player's latest right answers in the same study, since a
// staff note is named faster than a position is found, and a note played on
// a guitar takes longer still; until a study has enough of them a fixed
// three seconds stands in.
class GradeBands {
 public:
  static constexpr int kWindow = 200;         // right answers the usual time is taken over
  static constexpr int kEnoughAnswers = 20;   // before this many, the fixed time
  static constexpr int kFixedUsualMs = 3000;  // quick at 1.5 s, slow at 6 s

  struct Bands {
    int quickMs = 0;  // at or under: Easy
    int slowMs = 0;   // at or over: Hard
  };

  Bands bands(int study) const;
  Grade grade(int study, bool right, int answerMs) const;
  // Takes an answer into the study's usual time (only right ones count).
  void add(int study, bool right, int answerMs);
  // Each study's latest right answer times, oldest first, as kept: taking
  // them in again with add() gives the same bands.
  std::map<int, std::vector<int>> latest() const;

 private:
  struct Pace {
    std::deque<int> latest;  // oldest first
    std::vector<int> sorted;
  };
  std::map<int, Pace> paces_;
};

}  // namespace fretlark
