#pragma once

#include <deque>
#include <functional>
#include <random>
#include <stdexcept>
#include <vector>

#include "core/platform/platform.h"

namespace fretlark {

// Thrown by endProgram in scripted runs, so that a test sees the program end
// and no further handler runs.
struct ProgramEnded : std::runtime_error {
  explicit ProgramEnded(int code) : std::runtime_error("program ended"), exitCode(code) {}
  int exitCode;
};

// The surroundings for tests: a fake clock that each dispatch advances, actions
// that run "during a pause", scripted message-box answers with a log of every
// box shown, timers driven by the fake clock, and a seeded generator.
class ScriptedPlatform : public Platform {
 public:
  explicit ScriptedPlatform(std::uint64_t seed = 1);
  ~ScriptedPlatform() override;

  // --- Platform
  float secondsSinceMidnight() override;
  // The fake clock's day is `day` (midnight UTC, in ms since the epoch), the
  // first of January 2026 unless set.
  std::int64_t msSinceEpoch() override;
  void dispatchEvents(float maxWaitSeconds) override;
  int messageBox(const MessageBoxRequest& request) override;
  void reseedFromClock() override {}  // the seeded generator already advances at every draw
  float random() override;
  std::unique_ptr<WindowTimer> makeTimer(int intervalMs, std::function<void()> tick) override;
  [[noreturn]] void endProgram(int exitCode) override;

  // --- Script
  // Seconds one dispatch advances the clock (at most the wait asked for).
  void setDispatchStep(double seconds) { step_ = seconds; }
  void setClock(double secondsSinceMidnight) { now_ = secondsSinceMidnight; }
  double now() const { return now_; }
  void setDay(std::int64_t midnightMs) { dayMs_ = midnightMs; }
  // Lets time pass outside any pause: due timers tick and due actions run.
  void advance(double seconds);
  // Runs `action` at the first dispatch at or after `delaySeconds` from now.
  void schedule(double delaySeconds, std::function<void()> action);
  void duringNextPause(std::function<void()> action) { schedule(0, std::move(action)); }
  bool hasPendingActions() const { return !actions_.empty(); }
  // Answers for the next message boxes, in order. With none queued, an OK box is
  // answered OK and a Yes/No box by `defaultYesNo`.
  void queueAnswer(int answer) { answers_.push_back(answer); }
  void setDefaultYesNo(int answer) { defaultYesNo_ = answer; }
  // Runs inside each message box before it is answered (events flow while it is open).
  void setWhileBoxOpen(std::function<void()> action) { whileBoxOpen_ = std::move(action); }
  void setRandomSource(std::function<float()> source) { randomSource_ = std::move(source); }

  const std::vector<MessageBoxRequest>& boxes() const { return boxes_; }
  void clearBoxes() { boxes_.clear(); }
  long dispatchCount() const { return dispatches_; }
  long drawCount() const { return draws_; }

 private:
  struct Action {
    double due;
    long order;
    std::function<void()> run;
  };
  class Timer;
  friend class Timer;

  void moveClockTo(double target);
  void runDueActions();

  double now_ = 36000.0;  // 10:00
  std::int64_t dayMs_ = 1'767'225'600'000;
  double step_ = 0.05;
  long order_ = 0;
  long dispatches_ = 0;
  long draws_ = 0;
  std::deque<Action> actions_;
  std::deque<int> answers_;
  int defaultYesNo_ = kAnswerYes;
  std::function<void()> whileBoxOpen_;
  std::function<float()> randomSource_;
  std::vector<MessageBoxRequest> boxes_;
  std::vector<Timer*> timers_;
  std::mt19937_64 generator_;
};

}  // namespace fretlark
