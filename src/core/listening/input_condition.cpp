#include "core/listening/input_condition.h"

namespace fretlark {
namespace {

constexpr float kClipping = 0.99f;
// A note must reach this far above the room: a guitar's notes rarely do.
constexpr float kNoisyGateDb = -25;
// Heard: this far above the room's floor.
constexpr float kHeardDb = 6;

}  // namespace

InputCondition judgeInput(const InputReading& r) {
  if (r.peak >= kClipping) return InputCondition::Clipping;
  if (r.gateDb > kNoisyGateDb) return InputCondition::TooNoisy;
  if (r.loudestDb > r.floorDb + kHeardDb && r.loudestDb < r.gateDb) return InputCondition::TooQuiet;
  return InputCondition::Fine;
}

}  // namespace fretlark
