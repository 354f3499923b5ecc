#include "sound/backends/builtin_synth.h"

#include <fluidsynth.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>
#include <utility>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "sound/backends/sound_log.h"
#include "sound/midi_backend.h"

namespace fretlark {
namespace {

using Clock = std::chrono::steady_clock;

// How often the worker looks for silence while an output runs.
constexpr std::chrono::milliseconds kIdlePoll{250};
// The niceness of the SoundFont load.
constexpr int kLoadNice = 10;
// An output that has not asked for audio this long has died (its sound server
// went away); it is let go, and the next note-on starts a new one.
constexpr std::chrono::milliseconds kDeadOutput{2000};

std::int64_t ticksNow() {
  return Clock::now().time_since_epoch().count();
}

// A socket file: its inode and when it was made (an inode can come back).
struct SocketId {
  ino_t inode = 0;
  std::int64_t madeNs = 0;
  bool operator==(const SocketId&) const = default;
};

// One running audio output. The audio thread renders through it; once it is
// retired the audio thread renders silence and never touches the synthesizer
// again, so the synthesizer may go while the driver is still shutting down.
// A slot without a synthesizer only proves that an output can start.
//
// The output stays open between notes, so that a note is heard within a
// period of being sent, but the synthesizer runs only while it sounds: every
// message wakes it, and once its output has been silent for `sleepFrames` the
// audio thread writes silence without running it. An open stream that only
// writes zeros costs a small fraction of the synthesizer's rendering (which
// runs its reverb and chorus on silence as well).
struct DriverSlot {
  DriverSlot(fluid_synth_t* s, std::string n, int sleep)
      : synth(s), name(std::move(n)), sleepFrames(sleep) {}
  fluid_synth_t* synth;
  std::string name;
  const int sleepFrames;
  fluid_audio_driver_t* driver = nullptr;
  // A JACK output's server, known by its socket: a server started again
  // under the same name is another one.
  SocketId jackServer;
  std::atomic<bool> retired{false};
  std::atomic<int> rendering{0};
  std::atomic<std::int64_t> renderedAt{ticksNow()};
  // Set by every message; the audio thread takes it before it renders.
  std::atomic<bool> woken{true};
  std::atomic<bool> awake{false};
  int quietFrames = 0;  // the audio thread's own
};

// Below this the output is silence (-100 dBFS).
constexpr float kSilent = 1e-5f;

bool quiet(int len, int nout, float* out[]) {
  for (int i = 0; i < nout; ++i)
    if (out[i] != nullptr)
      for (int j = 0; j < len; ++j)
        if (std::fabs(out[i][j]) > kSilent) return false;
  return true;
}

int renderSlot(void* data, int len, int nfx, float* fx[], int nout, float* out[]) {
  auto* slot = static_cast<DriverSlot*>(data);
  slot->renderedAt.store(ticksNow(), std::memory_order_relaxed);
  // Not every driver clears its buffers before asking for more.
  for (int i = 0; i < nout; ++i)
    if (out[i] != nullptr) std::memset(out[i], 0, sizeof(float) * len);
  for (int i = 0; i < nfx; ++i)
    if (fx[i] != nullptr) std::memset(fx[i], 0, sizeof(float) * len);
  // Announce the render before looking at `retired`: whoever retires the slot
  // sets `retired` first and then waits for `rendering` to drop to zero.
  slot->rendering.fetch_add(1);
  if (slot->synth != nullptr && !slot->retired.load()) {
    // The message that wakes the synthesizer is queued in it before `woken`
    // is set, so this render plays it.
    if (slot->woken.exchange(false, std::memory_order_acquire)) {
      slot->quietFrames = 0;
      slot->awake.store(true, std::memory_order_relaxed);
    }
    if (slot->awake.load(std::memory_order_relaxed)) {
      if (nfx == 0 && nout >= 2) {
        // No separate effect buffers: reverb and chorus go into the dry mix.
        float* mixed[4] = {out[0], out[1], out[0], out[1]};
        fluid_synth_process(slot->synth, len, 4, mixed, nout, out);
      } else {
        fluid_synth_process(slot->synth, len, nfx, fx, nout, out);
      }
      // Effect buffers of their own carry the reverb's tail: they count too.
      if (quiet(len, nout, out) && quiet(len, nfx, fx))
        slot->quietFrames += len;
      else
        slot->quietFrames = 0;
      if (slot->quietFrames >= slot->sleepFrames)
        slot->awake.store(false, std::memory_order_relaxed);
    }
  }
  slot->rendering.fetch_sub(1);
  return FLUID_OK;
}

void deleteDriver(DriverSlot* slot) {
  delete_fluid_audio_driver(slot->driver);
  delete slot;
}

// Stops the slot's rendering at once, then shuts its driver down. Deleting a
// PulseAudio output can take more than a second, so that happens on a
// detached thread (its streams are independent of each other). JACK and ALSA
// outputs close in milliseconds and go at once: FluidSynth's JACK driver
// shares state between instances, an ALSA device may refuse to open while an
// old handle is still closing, and a JACK client must not be closing in the
// background while its server goes away.
void stopRendering(DriverSlot* slot) {
  slot->retired.store(true);
  while (slot->rendering.load() != 0) std::this_thread::yield();
}

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// The socket a JACK server listens on, named as libjack names it.
std::string jackServerSocket() {
  std::string server = environment("JACK_DEFAULT_SERVER");
  if (server.empty()) server = "default";
  return "/dev/shm/jack_" + server + "_" + std::to_string(::getuid()) + "_0";
}

SocketId jackServerSocketId() {
  struct stat info {};
  if (::stat(jackServerSocket().c_str(), &info) != 0) return {};
  return {info.st_ino, info.st_ctim.tv_sec * std::int64_t{1000000000} + info.st_ctim.tv_nsec};
}

// Whether the JACK server of an output is gone: its socket was removed or
// belongs to a server started since, or nobody listens on it any more (a
// server that was killed leaves it behind). A server that merely stalls
// still listens; the look never waits for it.
bool jackServerGone(const SocketId& server) {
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

// The JACK outputs whose server went away. After a server has gone, the next
// JACK client this process opens (the Devices list opens one to list the
// ports) has libjack close and free every client left from that server, so
// closing one here as well could free it twice. They are never closed; the
// list keeps what remains of them (a few kilobytes each) reachable.
std::mutex deadJackMutex;
std::vector<DriverSlot*>& deadJackOutputs() {
  static auto* outputs = new std::vector<DriverSlot*>;
  return *outputs;
}

void shutDown(DriverSlot* slot) {
  if (slot->name == "jack" && jackServerGone(slot->jackServer)) {
    std::lock_guard<std::mutex> lock(deadJackMutex);
    deadJackOutputs().push_back(slot);
    return;
  }
  if (slot->name == "pulseaudio") {
    try {
      std::thread(deleteDriver, slot).detach();
      return;
    } catch (const std::system_error&) {
    }
  }
  deleteDriver(slot);
}

void retire(DriverSlot* slot) {
  stopRendering(slot);
  shutDown(slot);
}

bool isCompressedSoundFont(const std::filesystem::path& path) {
  std::string ext = path.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return ext == ".sf3";
}

std::string joined(const std::vector<std::string>& parts, const char* separator) {
  std::string text;
  for (const auto& part : parts) {
    if (!text.empty()) text += separator;
    text += part;
  }
  return text;
}

bool isSocket(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

// Whether a driver will most likely start, judged from what lies on disk
// without talking to any server: a PulseAudio (or PipeWire) socket, a JACK
// server's socket, a sound card's playback device. Where the surroundings
// point elsewhere (a server address, an ALSA configuration of its own) this
// cannot tell and says no, so that a real start decides.
bool driverInSight(const std::string& name) {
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

// Ends every voice at once. A voice ends while audio is rendered, so render a little.
void silence(fluid_synth_t* synth) {
  fluid_synth_all_sounds_off(synth, -1);
  float scratch[2][64];
  fluid_synth_write_float(synth, 64, scratch[0], 0, 1, scratch[1], 0, 1);
}

struct Message {
  std::uint8_t status, data1, data2;
};

void play(fluid_synth_t* synth, const Message& m) {
  const int chan = m.status & 0x0F;
  switch (m.status & 0xF0) {
    case 0x80:
      fluid_synth_noteoff(synth, chan, m.data1);
      break;
    case 0x90:  // velocity 0 releases the note
      // The SoundFont is loaded without giving every channel its default
      // instrument (that alone loads the piano and the drum kit, most of the
      // load's time). A channel that plays before any program change gets it now.
      if (m.data2 > 0 && fluid_synth_get_channel_preset(synth, chan) == nullptr)
        fluid_synth_program_change(synth, chan, 0);
      fluid_synth_noteon(synth, chan, m.data1, m.data2);
      break;
    case 0xA0:
      fluid_synth_key_pressure(synth, chan, m.data1, m.data2);
      break;
    case 0xB0:
      fluid_synth_cc(synth, chan, m.data1, m.data2);
      break;
    case 0xC0:
      fluid_synth_program_change(synth, chan, m.data1);
      break;
    case 0xD0:
      fluid_synth_channel_pressure(synth, chan, m.data1);
      break;
    case 0xE0:
      fluid_synth_pitch_bend(synth, chan, m.data1 | (m.data2 << 7));
      break;
    default:
      break;
  }
}

}  // namespace

struct BuiltinSynth::Impl {
  explicit Impl(Options o) : options(std::move(o)) {}

  Options options;

  // Everything below is guarded by `mutex` once the worker runs.
  mutable std::mutex mutex;
  std::condition_variable wake;   // worker: stop, or an output started
  std::condition_variable ready;  // waitUntilReady
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;  // live: made by the worker
  std::string soundFont;
  DriverSlot* slot = nullptr;
  std::string lastDriver;
  std::vector<Message> held;  // sent before the SoundFont was ready
  bool opened = false;
  bool loaded = false;
  // The synthesizer or its SoundFont failed: every send answers this.
  int failure = kMidiOk;
  // The worker could not start an output for a note; the next send answers it.
  int pendingFailure = kMidiOk;
  // The worker is to start an output (after the load, or for a note).
  bool outputWanted = false;
  // A note-on came while no output ran: if none can start, it is dropped and told.
  bool noteWaiting = false;
  // The worker is starting an output, away from the lock.
  bool starting = false;
  bool stopping = false;
  Clock::time_point lastSound{};
  std::string detail;
  std::thread worker;

  std::string findSoundFont() {
    std::vector<std::string> refused;
    for (const auto& candidate : options.soundFonts) {
      std::error_code ec;
      const std::filesystem::path path(candidate);
      if (!std::filesystem::is_regular_file(path, ec)) continue;
      const auto target = std::filesystem::canonical(path, ec);
      if (isCompressedSoundFont(path) || (!ec && isCompressedSoundFont(target))) {
        refused.push_back(path.filename().string() + " is compressed");
        continue;
      }
      if (!fluid_is_soundfont(candidate.c_str())) {
        refused.push_back(path.filename().string() + " is not a SoundFont");
        continue;
      }
      return candidate;
    }
    detail = refused.empty() ? "" : joined(refused, "; ");
    return {};
  }

  fluid_settings_t* newSettings() const {
    fluid_settings_t* made = new_fluid_settings();
    if (made == nullptr) return nullptr;
    fluid_settings_setint(made, "synth.dynamic-sample-loading", 1);
    fluid_settings_setint(made, "synth.lock-memory", 0);
    fluid_settings_setnum(made, "synth.gain", kGain);
    fluid_settings_setnum(made, "synth.sample-rate", kSampleRate);
    fluid_settings_setint(made, "audio.period-size", kPeriodSize);
    fluid_settings_setint(made, "audio.periods", kPeriods);
    fluid_settings_setstr(made, "audio.jack.id", "Fretlark");
    fluid_settings_setint(made, "audio.jack.autoconnect", 1);
    return made;
  }

  // The drivers to try, the one that worked last time first.
  std::vector<std::string> driverOrderLocked() const {
    std::vector<std::string> order;
    if (!lastDriver.empty()) order.push_back(lastDriver);
    for (const auto& name : options.audioDrivers)
      if (std::find(order.begin(), order.end(), name) == order.end()) order.push_back(name);
    return order;
  }

  struct Started {
    DriverSlot* slot = nullptr;
    std::string failures;  // why none started
  };

  // Starts an audio output rendering `from` (or silence, for none). Talks to
  // the sound servers, which can take tens of milliseconds: the live output
  // is started by the worker without holding the lock.
  Started startDriver(fluid_synth_t* from, const std::vector<std::string>& order) const {
    std::vector<std::string> failures;
    const int sleepFrames =
        static_cast<int>(kSampleRate * std::chrono::duration<double>(options.sleepAfter).count());
    for (const auto& name : order) {
      sound_log::ErrorCapture capture;
      fluid_settings_setstr(settings, "audio.driver", name.c_str());
      auto* candidate = new DriverSlot(from, name, std::max(1, sleepFrames));
      candidate->driver = new_fluid_audio_driver2(settings, renderSlot, candidate);
      if (candidate->driver != nullptr) {
        if (name == "jack") candidate->jackServer = jackServerSocketId();
        return {candidate, {}};
      }
      delete candidate;
      const std::string why = joined(capture.messages(), " ");
      failures.push_back(name + ": " + (why.empty() ? "did not start" : why));
    }
    return {nullptr, "no sound server or sound card answered (" + joined(failures, "; ") + ")"};
  }

  // Whether an output can play at all. Starting one and keeping it costs
  // CPU all the time it renders silence, so the output is started by the
  // first note; here a look at the sound servers' sockets and the sound
  // cards usually tells, and only where it cannot is an output started and
  // stopped again.
  int checkOutputLocked() {
    for (const auto& name : options.audioDrivers)
      if (driverInSight(name)) return kMidiOk;
    const Started probe = startDriver(nullptr, driverOrderLocked());
    if (probe.slot == nullptr) {
      detail = probe.failures;
      return kMidiNoAudioOutput;
    }
    lastDriver = probe.slot->name;
    retire(probe.slot);
    return kMidiOk;
  }

  void stopOutputLocked() {
    if (slot == nullptr) return;
    retire(slot);
    slot = nullptr;
  }

  // Stops the output, `cutVoices` ending every voice before a note sent
  // afterwards can start one. The driver shuts down with the lock let go: a
  // JACK client takes milliseconds to close, and a note sent then must not
  // wait for it.
  void stopOutput(std::unique_lock<std::mutex>& lock, bool cutVoices = false) {
    DriverSlot* going = std::exchange(slot, nullptr);
    if (going == nullptr) return;
    stopRendering(going);
    if (cutVoices) silence(synth);
    lock.unlock();
    shutDown(going);
    lock.lock();
  }

  // Starts the output that is wanted, with the lock let go meanwhile. A note
  // that waited for it is dropped and told when none starts.
  void startOutput(std::unique_lock<std::mutex>& lock) {
    outputWanted = false;
    starting = true;
    const std::vector<std::string> order = driverOrderLocked();
    lock.unlock();
    const Started started = startDriver(synth, order);
    lock.lock();
    starting = false;
    if (started.slot != nullptr) {
      lastDriver = started.slot->name;
      slot = started.slot;
      lastSound = Clock::now();
      noteWaiting = false;
      if (stopping) stopOutput(lock);
    } else if (noteWaiting) {
      noteWaiting = false;
      detail = started.failures;
      // The note cannot be heard now; it must not sound later either.
      pendingFailure = kMidiNoAudioOutput;
      silence(synth);
    }
    ready.notify_all();
  }

  struct Loaded {
    int code = kMidiOk;  // or kMidiOpenFailed, kMidiNoSoundFont
    std::string detail;
  };

  // Makes the synthesizer (into `synth`) and loads the SoundFont; a close
  // meanwhile skips the load. `politely` lowers the calling thread's priority
  // first: the load runs while the windows paint for the first time, and
  // they come first.
  Loaded load(const std::string& path, bool politely) {
    if (politely) ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), kLoadNice);
    sound_log::ErrorCapture capture;
    fluid_synth_t* made = new_fluid_synth(settings);
    bool quit = false;
    {
      std::lock_guard<std::mutex> lock(mutex);
      synth = made;
      quit = stopping;
    }
    if (made == nullptr) return {kMidiOpenFailed, "the synthesizer could not be created"};
    // Channels get their instruments from the program changes sent to them.
    if (quit || fluid_synth_sfload(made, path.c_str(), 0) != FLUID_FAILED) return {};
    const std::string why = joined(capture.messages(), " ");
    return {kMidiNoSoundFont,
            "the SoundFont " + path + " could not be read" + (why.empty() ? "" : ": " + why)};
  }

  // Makes the synthesizer and loads the SoundFont away from the UI thread,
  // plays what was sent meanwhile, then watches the output for silence.
  void workerLoop(std::string path) {
    Loaded result;
    // The load gets a thread of its own: a lowered priority stays with a
    // thread and would pass on to the audio threads the worker starts.
    try {
      std::thread([&] { result = load(path, true); }).join();
    } catch (const std::system_error&) {
      result = load(path, false);
    }
    std::unique_lock<std::mutex> lock(mutex);
    if (stopping) return;
    if (result.code != kMidiOk) {
      failure = result.code;
      detail = result.detail;
      held.clear();
    } else {
      for (const auto& m : held) play(synth, m);
      held.clear();
      loaded = true;
      // The output starts now, so that the first answer's note is heard at once.
      outputWanted = true;
    }
    ready.notify_all();

    while (!stopping) {
      if (outputWanted && loaded && slot == nullptr) {
        startOutput(lock);
        continue;
      }
      if (slot == nullptr) {
        wake.wait(lock, [this] { return stopping || (outputWanted && loaded) || slot != nullptr; });
        continue;
      }
      wake.wait_for(lock, kIdlePoll);
      if (stopping || slot == nullptr) continue;
      const auto now = Clock::now();
      const Clock::time_point renderedAt{
          Clock::duration{slot->renderedAt.load(std::memory_order_relaxed)}};
      if (now - renderedAt >= kDeadOutput) {
        sound_log::debug("fluidsynth", "the " + slot->name + " output stopped; letting it go");
        // Its voices never got to end; they must not come back with the next output.
        stopOutput(lock, true);
      } else if (slot->awake.load(std::memory_order_relaxed) ||
                 slot->woken.load(std::memory_order_relaxed)) {
        lastSound = now;
      } else if (now - lastSound >= options.idleTimeout) {
        stopOutput(lock);
      }
    }
  }

  void release() {
    if (synth != nullptr) delete_fluid_synth(synth);
    if (settings != nullptr) delete_fluid_settings(settings);
    settings = nullptr;
    synth = nullptr;
  }
};

std::vector<std::string> BuiltinSynth::defaultSoundFonts() {
  return {"/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2"};
}

BuiltinSynth::BuiltinSynth(Mode mode) : BuiltinSynth(Options{.mode = mode}) {}

BuiltinSynth::BuiltinSynth(Options options) : impl_(std::make_unique<Impl>(std::move(options))) {
  sound_log::install();
}

BuiltinSynth::~BuiltinSynth() {
  close();
}

int BuiltinSynth::open() {
  close();
  Impl& d = *impl_;
  d.detail.clear();
  d.loaded = d.stopping = d.outputWanted = d.noteWaiting = d.starting = false;
  d.failure = d.pendingFailure = kMidiOk;

  const std::string path = d.findSoundFont();
  if (path.empty()) return kMidiNoSoundFont;

  d.settings = d.newSettings();
  if (d.settings == nullptr) {
    d.detail = "the synthesizer could not be created";
    return kMidiOpenFailed;
  }

  if (d.options.mode == Mode::Offline) {
    if (const Impl::Loaded result = d.load(path, false); result.code != kMidiOk) {
      d.detail = result.detail;
      d.release();
      return result.code;
    }
    d.soundFont = path;
    d.loaded = d.opened = true;
    return kMidiOk;
  }

  if (const int code = d.checkOutputLocked(); code != kMidiOk) {
    d.release();
    return code;
  }
  d.soundFont = path;
  d.opened = true;
  try {
    d.worker = std::thread(&Impl::workerLoop, &d, path);
  } catch (const std::system_error& e) {
    d.release();
    d.soundFont.clear();
    d.opened = false;
    d.detail = e.what();
    return kMidiOpenFailed;
  }
  return kMidiOk;
}

void BuiltinSynth::close() {
  Impl& d = *impl_;
  if (d.worker.joinable()) {
    {
      std::lock_guard<std::mutex> lock(d.mutex);
      d.stopping = true;
    }
    d.wake.notify_all();
    d.worker.join();  // at most the rest of a SoundFont load
  }
  std::lock_guard<std::mutex> lock(d.mutex);
  d.stopOutputLocked();
  d.release();
  d.held.clear();
  d.opened = d.loaded = d.outputWanted = d.noteWaiting = d.starting = false;
  d.failure = d.pendingFailure = kMidiOk;
  d.soundFont.clear();
  d.ready.notify_all();
}

bool BuiltinSynth::isOpen() const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return impl_->opened;
}

int BuiltinSynth::send(std::uint8_t status, std::uint8_t data1, std::uint8_t data2) {
  Impl& d = *impl_;
  std::lock_guard<std::mutex> lock(d.mutex);
  if (!d.opened) return kMidiNotOpen;
  if (d.failure != kMidiOk) return d.failure;
  const bool live = d.options.mode == Mode::Live;
  if ((status & 0xF0) == 0x90 && data2 > 0 && live) {
    d.lastSound = Clock::now();
    // With no output running the worker starts one (the note sounds as soon
    // as it runs); if none starts, the note is dropped and told at the next
    // message. It must not sound later, when an output starts again. Every
    // other message is kept, so that the synthesizer is in tune with the
    // program when sound comes back.
    if (d.slot == nullptr) {
      d.outputWanted = d.noteWaiting = true;
      d.wake.notify_all();
    }
  }
  const Message m{status, data1, data2};
  if (d.loaded)
    play(d.synth, m);
  else
    d.held.push_back(m);
  // Queued in the synthesizer first, then the output is told to run it.
  if (live && d.slot != nullptr) d.slot->woken.store(true, std::memory_order_release);
  // An earlier note the worker could not make heard is told now, once.
  return std::exchange(d.pendingFailure, kMidiOk);
}

std::string BuiltinSynth::errorDetail() const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return impl_->detail;
}

bool BuiltinSynth::waitUntilReady(std::chrono::milliseconds timeout) {
  Impl& d = *impl_;
  std::unique_lock<std::mutex> lock(d.mutex);
  d.ready.wait_for(lock, timeout, [&d] {
    return !d.opened || d.failure != kMidiOk ||
           (d.loaded && !d.starting && !(d.outputWanted && d.options.mode == Mode::Live));
  });
  return d.opened && d.loaded && !d.starting;
}

int BuiltinSynth::render(int frames, float* left, float* right) {
  Impl& d = *impl_;
  std::lock_guard<std::mutex> lock(d.mutex);
  if (d.synth == nullptr || d.options.mode != Mode::Offline) return kMidiNotOpen;
  fluid_synth_write_float(d.synth, frames, left, 0, 1, right, 0, 1);
  return kMidiOk;
}

void BuiltinSynth::prepare() {
  Impl& d = *impl_;
  std::lock_guard<std::mutex> lock(d.mutex);
  if (!d.opened || d.failure != kMidiOk || d.options.mode != Mode::Live) return;
  d.lastSound = Clock::now();
  if (d.slot == nullptr && !d.outputWanted) {
    d.outputWanted = true;
    d.wake.notify_all();
  }
}

bool BuiltinSynth::audioRunning() const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return impl_->slot != nullptr;
}

bool BuiltinSynth::synthesizing() const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  const DriverSlot* slot = impl_->slot;
  return slot != nullptr && (slot->awake.load() || slot->woken.load());
}

std::string BuiltinSynth::audioDriver() const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return impl_->lastDriver;
}

std::string BuiltinSynth::soundFont() const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return impl_->soundFont;
}

int BuiltinSynth::activeVoices() const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return impl_->synth == nullptr ? 0 : fluid_synth_get_active_voice_count(impl_->synth);
}

}  // namespace fretlark
