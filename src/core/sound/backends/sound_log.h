#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fretlark::sound_log {

// Routes what FluidSynth, JACK and ALSA print on their own through one quiet
// handler: nothing reaches stderr unless FRETLARK_DEBUG_SOUND is set. Also sets
// JACK_NO_START_SERVER=1 (unless the environment already says otherwise), so
// that no library stalls the program while libjack tries to start a server.
// Safe to call any number of times, from the UI thread.
void install();
// FluidSynth's log function, set when its library loads (see fluid_library.h).
void fluidLog(int level, const char* message, void* data);

bool debugEnabled();

// The socket of this user's JACK server (JACK_DEFAULT_SERVER, or "default"),
// and whether a server listens there. Opening a JACK client while none runs
// makes libjack's metadata database complain on the terminal (it is not told
// through the error hook above), so the program asks libjack nothing then.
std::string jackServerSocket();
bool jackServerInSight();
// Prints "fretlark sound [source] message" to stderr when debugging is on.
void debug(std::string_view source, std::string_view message);

// The messages in one line, `separator` between them: how a failure's causes
// reach the user.
std::string joined(const std::vector<std::string>& parts, const char* separator);

// Collects the error messages FluidSynth logs on the calling thread while the
// capture lives, so that a failure can tell the user what went wrong.
class ErrorCapture {
 public:
  ErrorCapture();
  ~ErrorCapture();
  ErrorCapture(const ErrorCapture&) = delete;
  ErrorCapture& operator=(const ErrorCapture&) = delete;

  const std::vector<std::string>& messages() const { return messages_; }
  void clear() { messages_.clear(); }
  void add(std::string message) { messages_.push_back(std::move(message)); }

 private:
  std::vector<std::string> messages_;
  ErrorCapture* previous_;
};

}  // namespace fretlark::sound_log
