#pragma once

namespace fretlark {

class Platform;

// Keeps dispatching window events until `seconds` have passed since the
// shared pause start. The start is one shared field, so a pause started by a
// handler inside another pause resets it: the outer pause ends as soon as the
// inner one returns.
void PauseWithEvents(Platform& platform, float& pauseStart, float seconds);

}  // namespace fretlark
