#pragma once

#include <string>

namespace fretlark {

// How the program shows itself to the ALSA sequencer and to JACK: the same
// client and port names whichever system carries the port.
inline constexpr const char* kClientName = "Fretlark";
inline constexpr const char* kPortName = "MIDI out";
// The port that listens to a MIDI source, for playing to answer.
inline constexpr const char* kInPortName = "MIDI in";

// A port's name as the error texts quote it.
inline std::string quoted(const std::string& name) {
  return "\u201c" + name + "\u201d";
}

}  // namespace fretlark
