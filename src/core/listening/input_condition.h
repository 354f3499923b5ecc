#pragma once

namespace fretlark {

// What the Play to Answer window says about the input, in words.
// SoundLost: some of the input never reached the detection (a machine too
// busy to keep up), so notes played then may be missed.
enum class InputCondition { Fine, TooQuiet, Clipping, TooNoisy, SoundLost };

// One look at the input: its raw peak (0..1) and, after the hum is filtered
// out, its loudest level, the room's noise floor and the level a note must
// reach, dBFS.
struct InputReading {
  float peak = 0;
  float loudestDb = -120;
  float floorDb = -120;
  float gateDb = -70;
};

// Clipping at a peak of full scale; too noisy when the room's noise keeps
// notes of a normal level out; too quiet when something was heard above the
// room but not loud enough to be a note.
InputCondition judgeInput(const InputReading& reading);

}  // namespace fretlark
