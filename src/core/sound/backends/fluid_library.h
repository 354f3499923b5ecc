#pragma once

#include <fluidsynth.h>

#include <string>

namespace fretlark::fluid {

// Every FluidSynth function the program calls. FluidSynth brings some forty
// libraries with it (SDL, PulseAudio, libsndfile and their codecs, GLib);
// linked, they were all loaded and relocated before main, for every start,
// also with the sound off. Loaded here at the built-in synthesizer's first
// open, they cost only the starts that play through it.
// clang-format off
#define FRETLARK_FLUID_FUNCTIONS(X)     \
  X(new_fluid_settings)                 \
  X(delete_fluid_settings)              \
  X(fluid_settings_setint)              \
  X(fluid_settings_setnum)              \
  X(fluid_settings_setstr)              \
  X(new_fluid_synth)                    \
  X(delete_fluid_synth)                 \
  X(fluid_synth_sfload)                 \
  X(fluid_is_soundfont)                 \
  X(fluid_synth_noteon)                 \
  X(fluid_synth_noteoff)                \
  X(fluid_synth_cc)                     \
  X(fluid_synth_program_change)         \
  X(fluid_synth_key_pressure)           \
  X(fluid_synth_channel_pressure)       \
  X(fluid_synth_pitch_bend)             \
  X(fluid_synth_get_channel_preset)     \
  X(fluid_synth_all_sounds_off)         \
  X(fluid_synth_get_active_voice_count) \
  X(fluid_synth_write_float)            \
  X(fluid_synth_process)                \
  X(new_fluid_audio_driver2)            \
  X(delete_fluid_audio_driver)          \
  X(fluid_set_log_function)
// clang-format on

struct Library {
#define FRETLARK_FLUID_POINTER(name) decltype(&::name) name = nullptr;
  FRETLARK_FLUID_FUNCTIONS(FRETLARK_FLUID_POINTER)
#undef FRETLARK_FLUID_POINTER
};

// Loads the library once (any thread; later calls only look); false with
// `why` set when it or one of its functions is missing. Its log goes through
// sound_log from the moment it is loaded.
bool load(std::string& why);
// The loaded library's functions: only after load() has answered true (an
// object of FluidSynth's existing proves that).
const Library& api();

}  // namespace fretlark::fluid
