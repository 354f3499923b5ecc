#pragma once

#include <optional>
#include <string>

namespace fretlark::testing {

// Sets (or, with nullopt, removes) an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(std::string name, std::optional<std::string> value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

// PulseAudio and ALSA out of this process's reach, whatever the machine has:
// the built-in synthesizer and the inputs find no output or capture there.
class NoPulseNoAlsa {
 public:
  NoPulseNoAlsa();

 private:
  ScopedEnv pulse_;
  ScopedEnv alsa_;
};

// No sound server at all: PulseAudio and ALSA out of reach, JACK pointed at
// a server of this process's own name that never runs, and libjack kept from
// starting one.
class NoSoundServers {
 public:
  NoSoundServers();
  // The JACK server name that nothing serves.
  const std::string& absentJackServer() const { return absent_; }

 private:
  NoPulseNoAlsa noPulseNoAlsa_;
  std::string absent_;
  ScopedEnv jack_;
  ScopedEnv noStart_;
};

}  // namespace fretlark::testing
