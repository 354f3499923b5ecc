/*
 * Runs the program on a fake clock: dispatchEvents and advance move it forward in steps, firing
 * enabled timers in due order on the way, then running scheduled actions whose time has come.
 * Timers register with their platform when built and remove themselves when destroyed; the
 * platform's destructor detaches any still alive so their later destruction does not touch it.
 * Message boxes are logged and answered from a queue, a hook or a default, and random draws come
 * from a seeded 64-bit Mersenne Twister unless a source is set.
 */
#include "testing/scripted_platform.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

#include "core/platform/pause.h"

namespace fretlark {

class ScriptedPlatform::Timer : public WindowTimer {
 public:
  Timer(ScriptedPlatform& owner, int intervalMs, std::function<void()> tick)
      : owner_(&owner), interval_(intervalMs / 1000.0), tick_(std::move(tick)) {
    owner_->timers_.push_back(this);
  }
  ~Timer() override {
    if (owner_) std::erase(owner_->timers_, this);
  }
  void setEnabled(bool enabled) override {
    // Only a disabled-to-enabled change schedules the first tick one interval ahead; enabling a
    // running timer keeps its schedule.
    if (enabled && !enabled_) due_ = owner_->now_ + interval_;
    enabled_ = enabled;
  }
  bool isEnabled() const override { return enabled_; }

  ScriptedPlatform* owner_;
  double interval_;
  double due_ = 0;
  bool enabled_ = false;
  std::function<void()> tick_;
};

ScriptedPlatform::ScriptedPlatform(std::uint64_t seed) : generator_(seed) {}

ScriptedPlatform::~ScriptedPlatform() {
  for (Timer* timer : timers_) timer->owner_ = nullptr;
}

float ScriptedPlatform::secondsSinceMidnight() {
  // Wraps at 86400 s, while msSinceEpoch keeps counting past midnight.
  return static_cast<float>(std::fmod(now_, 86400.0));
}

std::int64_t ScriptedPlatform::msSinceEpoch() {
  // With the defaults, now_ 36000 s adds 36,000,000 ms to the day's midnight.
  return dayMs_ + static_cast<std::int64_t>(std::llround(now_ * 1000.0));
}

void ScriptedPlatform::dispatchEvents(float maxWaitSeconds) {
  ++dispatches_;
  // Posted events (deferred deletes, layout) are real Qt work; let them run.
  QCoreApplication::sendPostedEvents();
  // A negative wait becomes 0; with step_ 0.05, a wait of 0.02 moves the clock 0.02.
  moveClockTo(now_ + std::min<double>(step_, std::max(0.0f, maxWaitSeconds)));
  runDueActions();
}

void ScriptedPlatform::advance(double seconds) {
  const double target = now_ + seconds;
  while (now_ < target) {
    // Stepping lets due actions run between steps: with step_ 0.05, advance(0.12) stops at +0.05,
    // +0.10 and +0.12.
    moveClockTo(std::min(target, now_ + step_));
    runDueActions();
  }
}

void ScriptedPlatform::moveClockTo(double target) {
  // Fire due timers in time order, each at its own moment.
  for (;;) {
    // The search restarts after each tick because a tick may enable, disable or add timers; ties
    // keep the timer registered first.
    Timer* next = nullptr;
    for (Timer* timer : timers_)
      if (timer->enabled_ && timer->due_ <= target && (!next || timer->due_ < next->due_))
        next = timer;
    if (!next) break;
    // The max keeps the clock from going back when a timer was already overdue.
    now_ = std::max(now_, next->due_);
    // Rescheduled before the tick, so a timer behind by several intervals fires once for each one
    // that falls before target.
    next->due_ += next->interval_;
    next->tick_();
  }
  now_ = std::max(now_, target);
}

void ScriptedPlatform::runDueActions() {
  for (;;) {
    // Restarts the search after each action, as an action may schedule others; ones due now run in
    // this same call.
    auto due = std::find_if(actions_.begin(), actions_.end(),
                            [this](const Action& a) { return a.due <= now_; });
    if (due == actions_.end()) return;
    // Moved out and erased before running, so an action that schedules more cannot leave a
    // dangling iterator.
    auto run = std::move(due->run);
    actions_.erase(due);
    run();
  }
}

void ScriptedPlatform::schedule(double delaySeconds, std::function<void()> action) {
  Action entry{now_ + delaySeconds, order_++, std::move(action)};
  // upper_bound on due alone places a new action after all with the same due time, so equal times
  // run first-scheduled first.
  auto pos = std::upper_bound(actions_.begin(), actions_.end(), entry,
                              [](const Action& a, const Action& b) { return a.due < b.due; });
  actions_.insert(pos, std::move(entry));
}

int ScriptedPlatform::messageBox(const MessageBoxRequest& request) {
  ModalLoopScope boxLoop;
  boxes_.push_back(request);
  if (whileBoxOpen_) {
    // Moved out, so the hook runs for one box only unless it sets itself again.
    auto action = std::move(whileBoxOpen_);
    action();
  }
  if (!answers_.empty()) {
    const int answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  return request.buttons == MessageBoxRequest::Buttons::YesNo ? defaultYesNo_ : kAnswerOk;
}

float ScriptedPlatform::random() {
  ++draws_;
  if (randomSource_) return randomSource_();
  // The top 24 bits scaled by 2^-24 give a float in [0, 1), each value exact.
  return static_cast<float>(generator_() >> 40) * 0x1.0p-24f;
}

std::unique_ptr<WindowTimer> ScriptedPlatform::makeTimer(int intervalMs,
                                                         std::function<void()> tick) {
  return std::make_unique<Timer>(*this, intervalMs, std::move(tick));
}

void ScriptedPlatform::endProgram(int exitCode) {
  throw ProgramEnded(exitCode);
}

}  // namespace fretlark
