#include "core/sound/backends/builtin_synth.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "core/sound/backends/audio_output.h"
#include "core/sound/backends/fluid_handles.h"
#include "core/sound/backends/sound_log.h"
#include "core/sound/backends/soundfont_loader.h"
#include "core/sound/midi_backend.h"

namespace fretlark {
namespace {

using Clock = std::chrono::steady_clock;

// How often the worker looks for silence while an output runs.
constexpr std::chrono::milliseconds kIdlePoll{250};
// An output that has not asked for audio this long has died (its sound server
// went away); it is let go, and the next note-on starts a new one.
constexpr std::chrono::milliseconds kDeadOutput{2000};

// Ends every voice at once. A voice ends while audio is rendered, so render a little.
void silence(fluid_synth_t* synth) {
  fluid::api().fluid_synth_all_sounds_off(synth, -1);
  float scratch[2][64];
  fluid::api().fluid_synth_write_float(synth, 64, scratch[0], 0, 1, scratch[1], 0, 1);
}

struct Message {
  std::uint8_t status, data1, data2;
};

void play(fluid_synth_t* synth, const Message& m) {
  const int chan = m.status & 0x0F;
  switch (m.status & 0xF0) {
    case 0x80:
      fluid::api().fluid_synth_noteoff(synth, chan, m.data1);
      break;
    case 0x90:  // velocity 0 releases the note
      // The SoundFont is loaded without giving every channel its default
      // instrument (that alone loads the piano and the drum kit, most of the
      // load's time). A channel that plays before any program change gets it now.
      if (m.data2 > 0 && fluid::api().fluid_synth_get_channel_preset(synth, chan) == nullptr)
        fluid::api().fluid_synth_program_change(synth, chan, 0);
      fluid::api().fluid_synth_noteon(synth, chan, m.data1, m.data2);
      break;
    case 0xA0:
      fluid::api().fluid_synth_key_pressure(synth, chan, m.data1, m.data2);
      break;
    case 0xB0:
      fluid::api().fluid_synth_cc(synth, chan, m.data1, m.data2);
      break;
    case 0xC0:
      fluid::api().fluid_synth_program_change(synth, chan, m.data1);
      break;
    case 0xD0:
      fluid::api().fluid_synth_channel_pressure(synth, chan, m.data1);
      break;
    case 0xE0:
      fluid::api().fluid_synth_pitch_bend(synth, chan, m.data1 | (m.data2 << 7));
      break;
    default:
      break;
  }
}

}  // namespace

// The lock discipline: `mutex` guards every member below it once the worker
// runs. The UI thread and the worker take it for every look and change; the
// worker lets it go only around what may wait on a sound server (starting an
// output, shutting one down) and leaves `starting` set meanwhile. The audio
// threads never take it: they see the synthesizer (FluidSynth locks its own
// state) and the output's atomics only.
struct BuiltinSynth::Impl {
  explicit Impl(Options o) : options(std::move(o)), loader(options.soundFonts) {}

  const Options options;
  const SoundFontLoader loader;

  mutable std::mutex mutex;
  std::condition_variable wake;   // worker: stop, or an output started
  std::condition_variable ready;  // waitUntilReady
  // Declared in the order they depend on each other, so that they go in
  // the reverse one: the output renders the synthesizer, which uses the settings.
  FluidSettingsPtr settings;
  FluidSynthPtr synth;  // live: made by the worker
  std::unique_ptr<AudioOutput> output;
  std::string soundFont;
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

  FluidSettingsPtr newSettings() const {
    FluidSettingsPtr made(fluid::api().new_fluid_settings());
    if (made == nullptr) return nullptr;
    fluid_settings_t* s = made.get();
    fluid::api().fluid_settings_setint(s, "synth.dynamic-sample-loading", 1);
    fluid::api().fluid_settings_setint(s, "synth.lock-memory", 0);
    fluid::api().fluid_settings_setnum(s, "synth.gain", kGain);
    fluid::api().fluid_settings_setnum(s, "synth.sample-rate", kSampleRate);
    if (!options.effects) {
      fluid::api().fluid_settings_setint(s, "synth.reverb.active", 0);
      fluid::api().fluid_settings_setint(s, "synth.chorus.active", 0);
    }
    fluid::api().fluid_settings_setint(s, "audio.period-size", kPeriodSize);
    fluid::api().fluid_settings_setint(s, "audio.periods", kPeriods);
    fluid::api().fluid_settings_setstr(s, "audio.jack.id", "Fretlark");
    fluid::api().fluid_settings_setint(s, "audio.jack.autoconnect", 1);
    return made;
  }

  int sleepFrames() const {
    return static_cast<int>(kSampleRate *
                            std::chrono::duration<double>(options.sleepAfter).count());
  }

  // The drivers to try, the one that worked last time first.
  std::vector<std::string> driverOrderLocked() const {
    std::vector<std::string> order;
    if (!lastDriver.empty()) order.push_back(lastDriver);
    for (const auto& name : options.audioDrivers)
      if (std::find(order.begin(), order.end(), name) == order.end()) order.push_back(name);
    return order;
  }

  // Whether an output can play at all. Starting one and keeping it costs
  // CPU all the time it renders silence, so the output is started by the
  // first note; here a look at the sound servers' sockets and the sound
  // cards usually tells, and only where it cannot is an output started and
  // stopped again. Runs before the worker exists.
  int checkOutput() {
    for (const auto& name : options.audioDrivers)
      if (AudioOutput::inSight(name)) return kMidiOk;
    AudioOutput::Started probe =
        AudioOutput::start(settings.get(), nullptr, driverOrderLocked(), sleepFrames());
    if (probe.output == nullptr) {
      detail = probe.failures;
      return kMidiNoAudioOutput;
    }
    lastDriver = probe.output->driverName();
    AudioOutput::retire(std::move(probe.output));
    return kMidiOk;
  }

  // Stops the output, `cutVoices` ending every voice before a note sent
  // afterwards can start one. The driver shuts down with the lock let go: a
  // JACK client takes milliseconds to close, and a note sent then must not
  // wait for it.
  void stopOutput(std::unique_lock<std::mutex>& lock, bool cutVoices = false) {
    std::unique_ptr<AudioOutput> going = std::move(output);
    if (going == nullptr) return;
    going->stopRendering();
    if (cutVoices) silence(synth.get());
    lock.unlock();
    AudioOutput::shutDown(std::move(going));
    lock.lock();
  }

  // Starts the output that is wanted, with the lock let go meanwhile. A note
  // that waited for it is dropped and told when none starts.
  void startOutput(std::unique_lock<std::mutex>& lock) {
    outputWanted = false;
    starting = true;
    const std::vector<std::string> order = driverOrderLocked();
    // Neither goes while `starting` is set: close() waits for the worker
    // before it lets them go, and nothing else replaces them.
    fluid_settings_t* const startSettings = settings.get();
    fluid_synth_t* const startSynth = synth.get();
    lock.unlock();
    AudioOutput::Started started =
        AudioOutput::start(startSettings, startSynth, order, sleepFrames());
    lock.lock();
    starting = false;
    if (started.output != nullptr) {
      lastDriver = started.output->driverName();
      output = std::move(started.output);
      lastSound = Clock::now();
      // A note or a prepare() that came while it started asked for this
      // output, not for another one once this one has gone.
      outputWanted = noteWaiting = false;
      if (stopping) stopOutput(lock);
    } else if (noteWaiting) {
      noteWaiting = false;
      detail = started.failures;
      // The note cannot be heard now; it must not sound later either.
      pendingFailure = kMidiNoAudioOutput;
      silence(synth.get());
    }
    ready.notify_all();
  }

  SoundFontLoader::Loaded load(const std::string& path, bool politely) {
    return SoundFontLoader::load(settings.get(), path, politely, [this] {
      std::lock_guard<std::mutex> lock(mutex);
      return stopping;
    });
  }

  // Makes the synthesizer and loads the SoundFont away from the UI thread,
  // plays what was sent meanwhile, then watches the output for silence.
  void workerLoop(std::string path) {
    SoundFontLoader::Loaded result;
    // The load gets a thread of its own: a lowered priority stays with a
    // thread and would pass on to the audio threads the worker starts.
    try {
      std::thread([&] { result = load(path, true); }).join();
    } catch (const std::system_error&) {
      result = load(path, false);
    }
    std::unique_lock<std::mutex> lock(mutex);
    synth = std::move(result.synth);
    if (stopping) return;
    if (result.code != kMidiOk) {
      failure = result.code;
      detail = result.detail;
      held.clear();
    } else {
      for (const auto& m : held) play(synth.get(), m);
      held.clear();
      loaded = true;
      // The output starts now, so that the first answer's note is heard at once.
      outputWanted = true;
    }
    ready.notify_all();

    while (!stopping) {
      if (outputWanted && loaded && output == nullptr) {
        startOutput(lock);
        continue;
      }
      if (output == nullptr) {
        wake.wait(lock,
                  [this] { return stopping || (outputWanted && loaded) || output != nullptr; });
        continue;
      }
      wake.wait_for(lock, kIdlePoll);
      if (stopping || output == nullptr) continue;
      const auto now = Clock::now();
      if (now - output->renderedAt() >= kDeadOutput) {
        sound_log::debug("fluidsynth",
                         "the " + output->driverName() + " output stopped; letting it go");
        // Its voices never got to end; they must not come back with the next output.
        stopOutput(lock, true);
      } else if (output->synthesizing()) {
        lastSound = now;
      } else if (now - lastSound >= options.idleTimeout) {
        stopOutput(lock);
      }
    }
  }

  // The output first: it may still render the synthesizer.
  void releaseLocked() {
    AudioOutput::retire(std::move(output));
    synth.reset();
    settings.reset();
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

  if (!fluid::load(d.detail)) return kMidiOpenFailed;
  const std::string path = d.loader.find(d.detail);
  if (path.empty()) return kMidiNoSoundFont;

  d.settings = d.newSettings();
  if (d.settings == nullptr) {
    d.detail = "the synthesizer could not be created";
    return kMidiOpenFailed;
  }

  if (d.options.mode == Mode::Offline) {
    SoundFontLoader::Loaded result = d.load(path, false);
    d.synth = std::move(result.synth);
    if (result.code != kMidiOk) {
      d.detail = result.detail;
      d.releaseLocked();
      return result.code;
    }
    d.soundFont = path;
    d.loaded = d.opened = true;
    return kMidiOk;
  }

  if (const int code = d.checkOutput(); code != kMidiOk) {
    d.releaseLocked();
    return code;
  }
  d.soundFont = path;
  d.opened = true;
  try {
    d.worker = std::thread(&Impl::workerLoop, &d, path);
  } catch (const std::system_error& e) {
    d.releaseLocked();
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
  d.releaseLocked();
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
    if (d.output == nullptr) {
      d.outputWanted = d.noteWaiting = true;
      d.wake.notify_all();
    }
  }
  const Message m{status, data1, data2};
  if (d.loaded)
    play(d.synth.get(), m);
  else
    d.held.push_back(m);
  // Queued in the synthesizer first, then the output is told to run it.
  if (live && d.output != nullptr) d.output->wake();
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
  fluid::api().fluid_synth_write_float(d.synth.get(), frames, left, 0, 1, right, 0, 1);
  return kMidiOk;
}

void BuiltinSynth::prepare() {
  Impl& d = *impl_;
  std::lock_guard<std::mutex> lock(d.mutex);
  if (!d.opened || d.failure != kMidiOk || d.options.mode != Mode::Live) return;
  d.lastSound = Clock::now();
  if (d.output == nullptr && !d.outputWanted) {
    d.outputWanted = true;
    d.wake.notify_all();
  }
}

bool BuiltinSynth::audioRunning() const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return impl_->output != nullptr;
}

bool BuiltinSynth::synthesizing() const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  const AudioOutput* output = impl_->output.get();
  return output != nullptr && output->synthesizing();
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
  return impl_->synth == nullptr
             ? 0
             : fluid::api().fluid_synth_get_active_voice_count(impl_->synth.get());
}

}  // namespace fretlark
