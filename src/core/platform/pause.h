#pragma once

#include <functional>

namespace fretlark {

class Platform;

// What a pause leaves to do once it is over.
using AfterPause = std::function<void()>;

// Keeps dispatching window events until `seconds` have passed since the
// shared pause start. The start is one shared field, so a pause started by a
// handler inside another pause resets it: the outer pause ends as soon as the
// inner one returns.
void pauseWithEvents(Platform& platform, float& pauseStart, float seconds);

// A pause followed by `after`, with the same timing as pauseWithEvents then
// `after`. Outside any pause it runs both before returning. Started by a
// handler while another pause dispatches events, it returns at once: the
// running pause takes over the wait and runs `after` when its time is up,
// ahead of what the pauses further out leave to do, just as if the pause ran
// inside the handler. That way answers given pause after pause, each inside
// the last, do not pile up on the stack.
//
// `sameAs` marks remainders that may be merged: two in a row with the same
// non-null mark and the same length are kept as one, run twice. Only
// remainders that leave the pause start alone may carry a mark.
void pauseThen(Platform& platform, float& pauseStart, float seconds, AfterPause after,
               const void* sameAs = nullptr);

// Held while a modal loop other than a pause runs (a message box): pauses
// started inside it run there, as the box waits for its answer.
class ModalLoopScope {
 public:
  ModalLoopScope();
  ~ModalLoopScope();
  ModalLoopScope(const ModalLoopScope&) = delete;
  ModalLoopScope& operator=(const ModalLoopScope&) = delete;

 private:
  void* saved_;
};

}  // namespace fretlark
