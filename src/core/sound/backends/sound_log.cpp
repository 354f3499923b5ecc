/*
 * Sends what JACK, ALSA and FluidSynth print through debug(), which writes to stderr only when
 * FRETLARK_DEBUG_SOUND turns it on. Each thread keeps a stack of ErrorCapture objects: while one
 * lives, the FluidSynth errors logged on that thread are stored in it for the failure text. It
 * also builds the path of the JACK server socket from the environment, so callers can check for a
 * server before they touch libjack.
 */
#include "core/sound/backends/sound_log.h"

#include <alsa/asoundlib.h>
#include <fluidsynth.h>
#include <jack/jack.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace fretlark::sound_log {

// The separator goes in only once some text exists: {"", "b"} joined with "; " gives "b".
std::string joined(const std::vector<std::string>& parts, const char* separator) {
  std::string text;
  for (const auto& part : parts) {
    if (!text.empty()) text += separator;
    text += part;
  }
  return text;
}

namespace {

// Only trivially destructible state here: audio threads and detached driver
// shutdowns may still log while the process exits.
thread_local ErrorCapture* currentCapture = nullptr;

void jackError(const char* message) {
  debug("jack", message ? message : "");
}
void jackInfo(const char* message) {
  debug("jack", message ? message : "");
}

void alsaError(const char* file, int line, const char* function, int err, const char* fmt, ...) {
  // Formatting into fixed buffers happens only when debugging is on, and over-long text is cut to
  // fit.
  if (!debugEnabled()) return;
  char text[512];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  char where[768];
  std::snprintf(where, sizeof where, "%s:%d %s: %s (%d)", file ? file : "?", line,
                function ? function : "?", text, err);
  debug("alsa", where);
}

}  // namespace

bool debugEnabled() {
  // The variable is read once, on the first call, and later changes are ignored; an unset value,
  // an empty one, or one starting with '0' means off.
  static const bool enabled = [] {
    const char* value = std::getenv("FRETLARK_DEBUG_SOUND");
    return value != nullptr && value[0] != '\0' && value[0] != '0';
  }();
  return enabled;
}

void debug(std::string_view source, std::string_view message) {
  if (!debugEnabled()) return;
  std::fprintf(stderr, "fretlark sound [%.*s] %.*s\n", static_cast<int>(source.size()),
               source.data(), static_cast<int>(message.size()), message.data());
}

std::string jackServerSocket() {
  const char* name = std::getenv("JACK_DEFAULT_SERVER");
  const std::string server = name != nullptr && name[0] != '\0' ? name : "default";
  // With JACK_DEFAULT_SERVER unset and uid 1000, this gives "/dev/shm/jack_default_1000_0".
  return "/dev/shm/jack_" + server + "_" + std::to_string(::getuid()) + "_0";
}

bool jackServerInSight() {
  struct stat info {};
  return ::stat(jackServerSocket().c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

void fluidLog(int level, const char* message, void*) {
  if (message == nullptr) return;
  // Panics and errors are captured, since FluidSynth numbers its levels from the most severe;
  // warnings and worse also reach the debug log.
  if (level <= FLUID_ERR && currentCapture != nullptr) currentCapture->add(message);
  // Info and debug chatter (every preset selected, every sample unloaded) is
  // too much even for debugging.
  if (level <= FLUID_WARN) debug("fluidsynth", message);
}

void install() {
  // Before anything can reach libjack: a missing server must not be started.
  setenv("JACK_NO_START_SERVER", "1", 0);
  static bool installed = false;
  if (installed) return;
  installed = true;
  jack_set_error_function(jackError);
  jack_set_info_function(jackInfo);
  snd_lib_error_set_handler(alsaError);
}

// The capture pushes itself and the destructor pops it, so captures on one thread must end in
// reverse order.
ErrorCapture::ErrorCapture() : previous_(currentCapture) {
  currentCapture = this;
}

ErrorCapture::~ErrorCapture() {
  currentCapture = previous_;
}

}  // namespace fretlark::sound_log
