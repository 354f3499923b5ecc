#pragma once

namespace fretlark {

// The count of a scored run: started with a time limit or a number of tries,
// answers counted right or wrong until the run ends.
class ScoreCount {
 public:
  enum class Run { None, Timed, Tries };
  enum class Counted { No, Yes, TriesUp };

  static constexpr int kFirstTriesLimit = 5;

  // No run, nothing counted, the first tries limit.
  void reset();
  // A new run of this kind, from zero.
  void start(Run kind);
  // A timed run counts nothing after its limit; a tries run goes on.
  void timeIsUp();
  // The tries limit as the window shows it when the answer arrives, so a
  // smaller number chosen during a run ends it at the next answer.
  void setTriesLimit(int tries) { triesLimit_ = tries; }
  int triesLimit() const { return triesLimit_; }

  // One judged answer. Outside a run nothing is counted; the answer that
  // reaches the tries limit ends its run.
  Counted count(bool right);

  Run run() const { return run_; }
  int wrong() const { return wrong_; }
  int right() const { return right_; }
  int total() const { return wrong_ + right_; }

 private:
  Run run_ = Run::None;
  int wrong_ = 0;
  int right_ = 0;
  int triesLimit_ = kFirstTriesLimit;
};

}  // namespace fretlark
