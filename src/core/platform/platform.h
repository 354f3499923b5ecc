#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

namespace fretlark {

struct MessageBoxRequest {
  enum class Buttons { Ok, YesNo };
  enum class Icon { None, Information };
  QString text;
  QString title;  // empty: the program's title
  Buttons buttons = Buttons::Ok;
  Icon icon = Icon::None;
  // Yes/No boxes: No answers Enter, for a question whose Yes cannot be undone.
  bool noIsDefault = false;
};

// A reading of the platform's clock: seconds since local midnight, in single
// precision as every pause measures them. The clock starts again at 0 at
// midnight, so the time between two readings allows for the day's wrap.
using ClockSeconds = float;

// Answers of a message box, numbered as the classic desktop toolkits number them.
enum MessageBoxAnswer : int { kAnswerOk = 1, kAnswerYes = 6, kAnswerNo = 7 };

// A window timer: calls its tick function every interval while enabled, on
// the user-interface thread, also while a handler is dispatching events.
class WindowTimer {
 public:
  virtual ~WindowTimer() = default;
  virtual void setEnabled(bool enabled) = 0;
  virtual bool isEnabled() const = 0;
};

// Everything the program takes from its surroundings besides the MIDI port:
// the clock, event dispatch, message boxes, randomness and timers. The Qt
// implementation is the real one; tests drive the real windows through a
// scripted one.
class Platform {
 public:
  virtual ~Platform() = default;
  // Seconds since local midnight; starts again at 0 at midnight.
  virtual ClockSeconds secondsSinceMidnight() = 0;
  // Milliseconds since the Unix epoch (UTC): when an answer was given, and
  // the "now" the memory's predicted recall is taken at.
  virtual std::int64_t msSinceEpoch() = 0;
  // Runs pending window events, waiting at most this long for one to arrive.
  virtual void dispatchEvents(float maxWaitSeconds) = 0;
  // Modal; events keep flowing while it is open.
  virtual int messageBox(const MessageBoxRequest& request) = 0;
  // Mixes the clock into the running generator before a draw.
  virtual void reseedFromClock() = 0;
  // r uniform in [0, 1).
  virtual float random() = 0;
  virtual std::unique_ptr<WindowTimer> makeTimer(int intervalMs, std::function<void()> tick) = 0;
  // Ends the program at once: no further handler runs.
  [[noreturn]] virtual void endProgram(int exitCode) = 0;
};

}  // namespace fretlark
