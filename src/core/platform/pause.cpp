#include "core/platform/pause.h"

#include <vector>

#include "core/platform/platform.h"

namespace fretlark {

namespace {
constexpr float kSecondsPerDay = 86400.0f;

// Seconds since `start`, across midnight: the clock starts again at 0 there,
// so a negative difference is a pause that spans it.
float elapsedSince(float now, float start) {
  float elapsed = now - start;
  if (elapsed < 0) elapsed += kSecondsPerDay;
  return elapsed;
}

// A pause started inside the running one: its length and what follows it.
struct Deferred {
  float seconds;
  AfterPause after;
  const void* sameAs;
  long times;  // merged remainders: how many times `after` runs
};

// The pause that dispatches events now. The pauses started inside it wait on
// its stack, innermost last.
struct RunningPause {
  Platform* platform;
  float* pauseStart;
  std::vector<Deferred> inner;
};

RunningPause* running = nullptr;

// Sets the running pause for a scope, and puts the previous one back when the
// scope ends (also when the program ends in the middle).
class RunningScope {
 public:
  explicit RunningScope(RunningPause* now) : saved_(running) { running = now; }
  ~RunningScope() { running = saved_; }
  RunningScope(const RunningScope&) = delete;
  RunningScope& operator=(const RunningScope&) = delete;

 private:
  RunningPause* saved_;
};

}  // namespace

void pauseWithEvents(Platform& platform, float& pauseStart, float seconds) {
  RunningPause self{&platform, &pauseStart, {}};
  RunningScope scope(&self);
  pauseStart = platform.secondsSinceMidnight();
  for (;;) {
    // The innermost pause waits first; its end is counted from the shared start.
    const float wait = self.inner.empty() ? seconds : self.inner.back().seconds;
    const float elapsed = elapsedSince(platform.secondsSinceMidnight(), pauseStart);
    if (elapsed < wait) {
      platform.dispatchEvents(wait - elapsed);
      continue;
    }
    if (self.inner.empty()) return;
    Deferred& top = self.inner.back();
    AfterPause after = top.times > 1 ? top.after : std::move(top.after);
    if (--top.times == 0) self.inner.pop_back();
    if (after) after();
  }
}

void pauseThen(Platform& platform, float& pauseStart, float seconds, AfterPause after,
               const void* sameAs) {
  if (!running || running->platform != &platform || running->pauseStart != &pauseStart) {
    pauseWithEvents(platform, pauseStart, seconds);
    if (after) after();
    return;
  }
  pauseStart = platform.secondsSinceMidnight();
  std::vector<Deferred>& inner = running->inner;
  if (sameAs && !inner.empty() && inner.back().sameAs == sameAs &&
      inner.back().seconds == seconds) {
    ++inner.back().times;
    return;
  }
  inner.push_back({seconds, std::move(after), sameAs, 1});
}

ModalLoopScope::ModalLoopScope() : saved_(running) {
  running = nullptr;
}

ModalLoopScope::~ModalLoopScope() {
  running = static_cast<RunningPause*>(saved_);
}

}  // namespace fretlark
