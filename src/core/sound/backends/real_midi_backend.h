#pragma once

#include <memory>

#include "core/sound/midi_backend.h"

namespace fretlark {

// The name of device -1 in the Devices list.
inline constexpr const char* kBuiltinSynthName = "Built-in Synthesizer";

// The program's real MIDI output: device -1 is the built-in synthesizer,
// devices 0 .. n-1 are the system's MIDI output ports. One device is open at a
// time. Every call belongs to the UI thread.
std::unique_ptr<MidiBackend> makeSystemMidiBackend();

}  // namespace fretlark
