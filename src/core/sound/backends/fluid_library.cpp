/*
 * Loads FluidSynth at run time with dlopen, fills a Library with every function in the list, and
 * keeps the first failure as its error. Only when every function is found does it send the
 * library's log through sound_log. The result is made once and shared: load() reports it and api()
 * hands out the function table.
 */
#include "core/sound/backends/fluid_library.h"

#include <dlfcn.h>

#include "core/sound/backends/sound_log.h"

namespace fretlark::fluid {

namespace {

struct Loaded {
  Library library;
  std::string error;  // empty when every function was found
};

Loaded open() {
  Loaded loaded;
  // Never closed: audio threads and detached driver shutdowns may still run
  // its code while the process exits.
  void* handle = dlopen(FRETLARK_FLUIDSYNTH_SONAME, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* error = dlerror();
    loaded.error = std::string("FluidSynth could not be loaded (") +
                   (error ? error : FRETLARK_FLUIDSYNTH_SONAME) + ")";
    return loaded;
  }
// Each missing function leaves a null pointer, but only the first missing name goes into the
// error, since later ones find it already set.
#define FRETLARK_FLUID_RESOLVE(name)                                               \
  loaded.library.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name)); \
  if (loaded.library.name == nullptr && loaded.error.empty())                      \
    loaded.error = std::string("FluidSynth (" FRETLARK_FLUIDSYNTH_SONAME ") lacks ") + #name;
  FRETLARK_FLUID_FUNCTIONS(FRETLARK_FLUID_RESOLVE)
#undef FRETLARK_FLUID_RESOLVE
  if (loaded.error.empty())
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
      loaded.library.fluid_set_log_function(level, sound_log::fluidLog, nullptr);
  return loaded;
}

const Loaded& loaded() {
  // A function-local static runs open() only once, even across threads, and keeps a failure too,
  // so later calls report the same error without trying again.
  static const Loaded once = open();
  return once;
}

}  // namespace

bool load(std::string& why) {
  const Loaded& library = loaded();
  // On success `why` is left as the caller passed it.
  if (!library.error.empty()) why = library.error;
  return library.error.empty();
}

const Library& api() {
  return loaded().library;
}

}  // namespace fretlark::fluid
