#pragma once

#include "core/sound/backends/fluid_library.h"

#include <memory>

namespace fretlark {

// FluidSynth's objects, each deleted by its own function. A synthesizer
// uses its settings, and an audio driver its synthesizer: whoever holds them
// lets them go in that order, driver first.
struct FluidDeleter {
  void operator()(fluid_settings_t* settings) const {
    fluid::api().delete_fluid_settings(settings);
  }
  void operator()(fluid_synth_t* synth) const { fluid::api().delete_fluid_synth(synth); }
  void operator()(fluid_audio_driver_t* driver) const {
    fluid::api().delete_fluid_audio_driver(driver);
  }
};

using FluidSettingsPtr = std::unique_ptr<fluid_settings_t, FluidDeleter>;
using FluidSynthPtr = std::unique_ptr<fluid_synth_t, FluidDeleter>;
using FluidDriverPtr = std::unique_ptr<fluid_audio_driver_t, FluidDeleter>;

}  // namespace fretlark
