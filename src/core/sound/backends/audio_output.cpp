#include "core/sound/backends/audio_output.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "core/sound/backends/sound_log.h"

namespace fretlark {
namespace {

// Below this the output is silence (-100 dBFS).
constexpr float kSilent = 1e-5f;

AudioOutput::Clock::rep ticksNow() {
  return AudioOutput::Clock::now().time_since_epoch().count();
}

bool quiet(int len, int nout, float* out[]) {
  for (int i = 0; i < nout; ++i)
    if (out[i] != nullptr)
      for (int j = 0; j < len; ++j)
        if (std::fabs(out[i][j]) > kSilent) return false;
  return true;
}

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// The socket a JACK server listens on, named as libjack names it.
std::string jackServerSocket() {
  return sound_log::jackServerSocket();
}

bool isSocket(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

// The JACK outputs whose server went away. After a server has gone, the next
// JACK client this process opens (the Devices list opens one to list the
// ports) has libjack close and free every client left from that server, so
// closing one here as well could free it twice. They are never closed; the
// list keeps what remains of them (a few kilobytes each) reachable.
std::mutex deadJackMutex;
std::vector<std::unique_ptr<AudioOutput>>& deadJackOutputs() {
  static auto* outputs = new std::vector<std::unique_ptr<AudioOutput>>;
  return *outputs;
}

}  // namespace

AudioOutput::AudioOutput(fluid_synth_t* synth, std::string driverName, int sleepFrames)
    : synth_(synth),
      driverName_(std::move(driverName)),
      sleepFrames_(sleepFrames),
      renderedAt_(ticksNow()) {}

int AudioOutput::render(void* data, int len, int nfx, float* fx[], int nout, float* out[]) {
  auto* self = static_cast<AudioOutput*>(data);
  self->renderedAt_.store(ticksNow(), std::memory_order_relaxed);
  // Not every driver clears its buffers before asking for more.
  for (int i = 0; i < nout; ++i)
    if (out[i] != nullptr) std::memset(out[i], 0, sizeof(float) * len);
  for (int i = 0; i < nfx; ++i)
    if (fx[i] != nullptr) std::memset(fx[i], 0, sizeof(float) * len);
  // Announce the render before looking at `retired_`: whoever retires the
  // output sets `retired_` first and then waits for `rendering_` to drop to zero.
  self->rendering_.fetch_add(1);
  if (self->synth_ != nullptr && !self->retired_.load()) {
    // The message that wakes the synthesizer is queued in it before `woken_`
    // is set, so this render plays it.
    if (self->woken_.exchange(false, std::memory_order_acquire)) {
      self->quietFrames_ = 0;
      self->awake_.store(true, std::memory_order_relaxed);
    }
    if (self->awake_.load(std::memory_order_relaxed)) {
      if (nfx == 0 && nout >= 2) {
        // No separate effect buffers: reverb and chorus go into the dry mix.
        float* mixed[4] = {out[0], out[1], out[0], out[1]};
        fluid::api().fluid_synth_process(self->synth_, len, 4, mixed, nout, out);
      } else {
        fluid::api().fluid_synth_process(self->synth_, len, nfx, fx, nout, out);
      }
      // Effect buffers of their own carry the reverb's tail: they count too.
      if (quiet(len, nout, out) && quiet(len, nfx, fx))
        self->quietFrames_ += len;
      else
        self->quietFrames_ = 0;
      if (self->quietFrames_ >= self->sleepFrames_)
        self->awake_.store(false, std::memory_order_relaxed);
    }
  }
  self->rendering_.fetch_sub(1);
  return FLUID_OK;
}

void AudioOutput::stopRendering() {
  retired_.store(true);
  while (rendering_.load() != 0) std::this_thread::yield();
}

AudioOutput::SocketId AudioOutput::jackServerSocketId() {
  struct stat info {};
  if (::stat(jackServerSocket().c_str(), &info) != 0) return {};
  return {info.st_ino, info.st_ctim.tv_sec * std::int64_t{1000000000} + info.st_ctim.tv_nsec};
}

// Whether the JACK server of an output is gone: its socket was removed or
// belongs to a server started since, or nobody listens on it any more (a
// server that was killed leaves it behind). A server that merely stalls
// still listens; the look never waits for it.
bool AudioOutput::jackServerGone(const SocketId& server) {
  if (server == SocketId{}) return false;  // its socket lies elsewhere: no telling
  if (jackServerSocketId() != server) return true;
  const std::string path = jackServerSocket();
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  const bool refused =
      ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 &&
      (errno == ENOENT || errno == ECONNREFUSED);
  ::close(fd);
  return refused;
}

// Deleting a PulseAudio output can take more than a second, so that happens
// on a detached thread (its streams are independent of each other). JACK and
// ALSA outputs close in milliseconds and go at once: FluidSynth's JACK driver
// shares state between instances, an ALSA device may refuse to open while an
// old handle is still closing, and a JACK client must not be closing in the
// background while its server goes away.
void AudioOutput::shutDown(std::unique_ptr<AudioOutput> output) {
  if (output == nullptr) return;
  if (output->driverName_ == "jack" && jackServerGone(output->jackServer_)) {
    std::lock_guard<std::mutex> lock(deadJackMutex);
    deadJackOutputs().push_back(std::move(output));
    return;
  }
  if (output->driverName_ == "pulseaudio") {
    try {
      std::thread([going = std::move(output)]() mutable { going.reset(); }).detach();
      return;
    } catch (const std::system_error&) {
      // The thread did not start: the output went with its function object, here.
    }
  }
  output.reset();
}

void AudioOutput::retire(std::unique_ptr<AudioOutput> output) {
  if (output == nullptr) return;
  output->stopRendering();
  shutDown(std::move(output));
}

// Where the surroundings point elsewhere (a server address, an ALSA
// configuration of its own) this cannot tell and says no, so that a real
// start decides.
bool AudioOutput::inSight(const std::string& name) {
  if (name == "pulseaudio") {
    const std::string server = environment("PULSE_SERVER");
    if (!server.empty())
      return server.rfind("unix:", 0) == 0 && server.find(' ') == std::string::npos &&
             isSocket(server.substr(5));
    const std::string runtime = environment("PULSE_RUNTIME_PATH");
    if (!runtime.empty()) return isSocket(runtime + "/native");
    const std::string xdg = environment("XDG_RUNTIME_DIR");
    return !xdg.empty() && isSocket(xdg + "/pulse/native");
  }
  if (name == "jack") return isSocket(jackServerSocket());
  if (name == "alsa") {
    if (!environment("ALSA_CONFIG_PATH").empty()) return false;
    std::error_code ec;
    for (std::filesystem::directory_iterator it("/dev/snd", ec), end; !ec && it != end;
         it.increment(ec)) {
      const std::string file = it->path().filename().string();
      if (file.rfind("pcmC", 0) == 0 && file.back() == 'p') return true;
    }
    return false;
  }
  return false;
}

AudioOutput::Started AudioOutput::start(fluid_settings_t* settings, fluid_synth_t* synth,
                                        const std::vector<std::string>& order, int sleepFrames) {
  std::vector<std::string> failures;
  for (const auto& name : order) {
    // FluidSynth's JACK driver opens a client whether a server runs or not.
    if (name == "jack" && !sound_log::jackServerInSight()) {
      failures.push_back(name + ": no JACK server runs");
      continue;
    }
    sound_log::ErrorCapture capture;
    fluid::api().fluid_settings_setstr(settings, "audio.driver", name.c_str());
    std::unique_ptr<AudioOutput> candidate(new AudioOutput(synth, name, std::max(1, sleepFrames)));
    // The server is known by its socket as it was before the client connected:
    // read afterwards, a server that stopped in between would leave no socket,
    // the output would count as on an unknown server, and closing it would
    // free what libjack frees itself.
    if (name == "jack") candidate->jackServer_ = jackServerSocketId();
    // The driver renders through the output from its first period on: the
    // output is complete before the driver starts.
    candidate->driver_.reset(
        fluid::api().new_fluid_audio_driver2(settings, render, candidate.get()));
    if (candidate->driver_ != nullptr) return {std::move(candidate), {}};
    const std::string why = sound_log::joined(capture.messages(), " ");
    failures.push_back(name + ": " + (why.empty() ? "did not start" : why));
  }
  return {nullptr,
          "no sound server or sound card answered (" + sound_log::joined(failures, "; ") + ")"};
}

}  // namespace fretlark
