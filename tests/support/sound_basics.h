#pragma once

// Small pieces the sound tests share: MIDI bytes, sound levels, and how long
// to wait for what a loaded machine is slow to do.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

namespace fretlark::testing {

using Bytes = std::vector<std::uint8_t>;

// A short MIDI message packed as the backend takes it.
inline std::uint32_t pack(int status, int data1, int data2 = 0) {
  return static_cast<std::uint32_t>(status | data1 << 8 | data2 << 16);
}

// What the ear takes for sound at all: -40 dBFS.
constexpr float kAudible = 0.01f;

inline double dbfs(double level) {
  return 20.0 * std::log10(std::max(level, 1e-9));
}

// How long a test waits for a state that a loaded machine may take long to
// reach: a SoundFont loaded at low priority, a server started, an output
// running. The wait ends as soon as the state is there; only a test that is
// about to fail waits this long.
constexpr std::chrono::seconds kSlowStateLimit{60};

}  // namespace fretlark::testing
