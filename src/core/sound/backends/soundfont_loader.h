#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/sound/backends/fluid_handles.h"

namespace fretlark {

// Finds the General MIDI SoundFont among the candidates and loads it into a
// synthesizer of its own.
class SoundFontLoader {
 public:
  explicit SoundFontLoader(std::vector<std::string> candidates)
      : candidates_(std::move(candidates)) {}

  // The first candidate that is an uncompressed SoundFont (decoding a .sf3
  // takes about a second), or empty with `why` saying what was refused
  // (empty when none exists at all).
  std::string find(std::string& why) const;

  struct Loaded {
    int code = 0;  // kMidiOk, kMidiOpenFailed or kMidiNoSoundFont
    std::string detail;
    FluidSynthPtr synth;  // also when the load was skipped
  };
  // Makes a synthesizer with `settings` and loads `path` into it, unless
  // `skip` answers true by then (the synthesizer is being closed).
  // `politely` lowers the calling thread's priority first: the load runs
  // while the windows paint for the first time, and they come first.
  static Loaded load(fluid_settings_t* settings, const std::string& path, bool politely,
                     const std::function<bool()>& skip);

 private:
  std::vector<std::string> candidates_;
};

}  // namespace fretlark
