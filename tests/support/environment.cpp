#include "support/environment.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fretlark::testing {
namespace {

// An empty ALSA configuration: no card, no plug-in, nothing to open. Tests
// running side by side share it; it stays empty.
std::string emptyAlsaConfig() {
  const auto path = std::filesystem::temp_directory_path() / "fretlark-empty-alsa.conf";
  std::ofstream{path, std::ios::app};
  return path.string();
}

}  // namespace

ScopedEnv::ScopedEnv(std::string name, std::optional<std::string> value) : name_(std::move(name)) {
  if (const char* old = std::getenv(name_.c_str())) old_ = old;
  if (value)
    setenv(name_.c_str(), value->c_str(), 1);
  else
    unsetenv(name_.c_str());
}

ScopedEnv::~ScopedEnv() {
  if (old_)
    setenv(name_.c_str(), old_->c_str(), 1);
  else
    unsetenv(name_.c_str());
}

NoPulseNoAlsa::NoPulseNoAlsa()
    : pulse_("PULSE_SERVER", "unix:/nonexistent/fretlark/pulse"),
      alsa_("ALSA_CONFIG_PATH", emptyAlsaConfig()) {}

NoSoundServers::NoSoundServers()
    : absent_("fretlark-absent-" + std::to_string(getpid())),
      jack_("JACK_DEFAULT_SERVER", absent_),
      noStart_("JACK_NO_START_SERVER", "1") {}

}  // namespace fretlark::testing
