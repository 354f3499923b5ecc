#include "platform/pause.h"

#include "platform/platform.h"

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
}  // namespace

void PauseWithEvents(Platform& platform, float& pauseStart, float seconds) {
  pauseStart = platform.secondsSinceMidnight();
  for (;;) {
    const float elapsed = elapsedSince(platform.secondsSinceMidnight(), pauseStart);
    if (elapsed >= seconds) return;
    platform.dispatchEvents(seconds - elapsed);
  }
}

}  // namespace fretlark
