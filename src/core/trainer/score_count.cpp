/*
 * Keeps one run's right and wrong counts: start zeroes them, count adds one and says whether it
 * counted, and a tries run ends when its total reaches the limit.
 */
#include "core/trainer/score_count.h"

namespace fretlark {

void ScoreCount::reset() {
  *this = ScoreCount();
}

void ScoreCount::start(Run kind) {
  run_ = kind;
  wrong_ = 0;
  right_ = 0;
}

void ScoreCount::timeIsUp() {
  if (run_ == Run::Timed) run_ = Run::None;
}

ScoreCount::Counted ScoreCount::count(bool right) {
  if (run_ == Run::None) return Counted::No;
  ++(right ? right_ : wrong_);
  if (run_ != Run::Tries || total() < triesLimit_) return Counted::Yes;
  run_ = Run::None;
  return Counted::TriesUp;
}

}  // namespace fretlark
