#include "core/listening/audio_input.h"

#include <rtaudio/RtAudio.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>

#include "core/sound/backends/sound_log.h"

namespace fretlark {
namespace {

using Clock = std::chrono::steady_clock;

constexpr unsigned kBlockFrames = 256;
// A running device that delivers nothing for this long has gone away.
constexpr std::chrono::milliseconds kSilentDevice{1500};

struct System {
  RtAudio::Api api;
  const char* name;
};
constexpr System kSystems[] = {
    {RtAudio::LINUX_PULSE, "PulseAudio"},
    {RtAudio::LINUX_ALSA, "ALSA"},
    {RtAudio::UNIX_JACK, "JACK"},
};

// RtAudio's error callback carries no context: it reports to the capture
// that is running, of which there is one at a time.
std::mutex gRunningMutex;
std::string* gRunningError = nullptr;

void onRtAudioError(RtAudioError::Type type, const std::string& text) {
  sound_log::debug("rtaudio", text);
  if (type == RtAudioError::WARNING || type == RtAudioError::DEBUG_WARNING) return;
  std::lock_guard lock(gRunningMutex);
  if (gRunningError != nullptr && gRunningError->empty()) *gRunningError = text;
}

// An RtAudio for one system, or nothing when the system is not built in or
// its constructor complains; what RtAudio prints meanwhile goes to the debug log.
std::unique_ptr<RtAudio> connect(RtAudio::Api api) {
  std::vector<RtAudio::Api> compiled;
  RtAudio::getCompiledApi(compiled);
  if (std::find(compiled.begin(), compiled.end(), api) == compiled.end()) return nullptr;
  // RtAudio's JACK side opens a client to count the ports, server or not.
  if (api == RtAudio::UNIX_JACK && !sound_log::jackServerInSight()) return nullptr;
  std::ostringstream said;
  std::streambuf* const cerr = std::cerr.rdbuf(said.rdbuf());
  std::unique_ptr<RtAudio> audio;
  try {
    audio = std::make_unique<RtAudio>(api);
    audio->showWarnings(false);
    if (audio->getCurrentApi() != api) audio.reset();
  } catch (const std::exception& e) {
    sound_log::debug("rtaudio", e.what());
    audio.reset();
  }
  std::cerr.rdbuf(cerr);
  if (!said.str().empty()) sound_log::debug("rtaudio", said.str());
  return audio;
}

}  // namespace

struct AudioInput::Impl {
  std::unique_ptr<RtAudio> audio;
  BlockHandler onBlock;
  std::string deviceName;
  unsigned rate = 0;
  unsigned frames = 0;
  bool running = false;
  std::string error;        // the last failure to start
  std::string streamError;  // written by the error callback, under gRunningMutex
  bool gone = false;        // the running stream was found gone, not stopped by us
  Clock::time_point startedAt{};

  // Written by the audio thread.
  std::atomic<std::int64_t> lastBlock{0};
  std::atomic<float> sumSquares{0};
  std::atomic<unsigned> levelFrames{0};
  std::atomic<float> peak{0};

  static int callback(void*, void* input, unsigned frames, double, RtAudioStreamStatus,
                      void* data) {
    auto* self = static_cast<Impl*>(data);
    const Clock::time_point now = Clock::now();
    self->lastBlock.store(now.time_since_epoch().count(), std::memory_order_relaxed);
    if (input == nullptr || frames == 0) return 0;
    // One channel is asked for, so the samples are mono already.
    const float* samples = static_cast<const float*>(input);
    float squares = 0, peak = 0;
    for (unsigned i = 0; i < frames; ++i) {
      squares += samples[i] * samples[i];
      peak = std::max(peak, std::fabs(samples[i]));
    }
    // Only this thread adds; the UI thread takes and zeroes.
    self->sumSquares.store(self->sumSquares.load(std::memory_order_relaxed) + squares,
                           std::memory_order_relaxed);
    self->levelFrames.fetch_add(frames, std::memory_order_relaxed);
    if (peak > self->peak.load(std::memory_order_relaxed))
      self->peak.store(peak, std::memory_order_relaxed);
    if (self->onBlock) self->onBlock(samples, frames, now);
    return 0;
  }

  void closeStream() {
    if (audio == nullptr) return;
    {
      std::lock_guard lock(gRunningMutex);
      if (gRunningError == &streamError) gRunningError = nullptr;
    }
    // A JACK server going away has RtAudio close the stream on a thread of
    // its own, while the stream still counts as running; stopping or closing
    // it here meanwhile deadlocks inside libjack. So a stream found gone is
    // left to that thread until it is closed (the last thing it does).
    if (gone && audio->getCurrentApi() == RtAudio::UNIX_JACK) {
      gone = false;
      const auto until = Clock::now() + std::chrono::seconds(5);
      while (audio->isStreamOpen() && Clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      if (audio->isStreamOpen()) {
        // That thread is still inside libjack: any call on the stream, its
        // destructor's included, would wait for it for ever. It keeps the
        // object; the next start makes a new one.
        sound_log::debug("rtaudio", "a JACK input left to its closing thread");
        static_cast<void>(audio.release());
        running = false;
        return;
      }
    }
    gone = false;
    try {
      if (audio->isStreamRunning()) audio->stopStream();
      if (audio->isStreamOpen()) audio->closeStream();
    } catch (const std::exception& e) {
      sound_log::debug("rtaudio", e.what());
    }
    audio.reset();
    running = false;
  }
};

AudioInput::AudioInput() : impl_(std::make_unique<Impl>()) {
  sound_log::install();
}

AudioInput::~AudioInput() {
  stop();
}

std::vector<AudioInput::Device> AudioInput::devices() {
  std::vector<Device> list;
  for (const System& system : kSystems) {
    std::unique_ptr<RtAudio> audio = connect(system.api);
    if (audio == nullptr) continue;
    try {
      const unsigned count = audio->getDeviceCount();
      for (unsigned i = 0; i < count; ++i) {
        const RtAudio::DeviceInfo info = audio->getDeviceInfo(i);
        if (!info.probed || info.inputChannels == 0) continue;
        list.push_back({std::string(system.name) + ": " + info.name, info.inputChannels,
                        info.preferredSampleRate});
      }
    } catch (const std::exception& e) {
      sound_log::debug("rtaudio", e.what());
    }
  }
  return list;
}

bool AudioInput::start(const std::string& name, BlockHandler onBlock) {
  stop();
  Impl& d = *impl_;
  d.error.clear();
  for (const System& system : kSystems) {
    const std::string prefix = std::string(system.name) + ": ";
    if (name.rfind(prefix, 0) != 0) continue;
    std::unique_ptr<RtAudio> audio = connect(system.api);
    if (audio == nullptr) break;
    try {
      const unsigned count = audio->getDeviceCount();
      for (unsigned i = 0; i < count; ++i) {
        const RtAudio::DeviceInfo info = audio->getDeviceInfo(i);
        if (!info.probed || info.inputChannels == 0 || prefix + info.name != name) continue;
        RtAudio::StreamParameters in;
        in.deviceId = i;
        in.nChannels = 1;
        in.firstChannel = 0;
        RtAudio::StreamOptions options;
        options.streamName = "Fretlark";
        options.flags = RTAUDIO_MINIMIZE_LATENCY;
        unsigned rate = info.preferredSampleRate ? info.preferredSampleRate : 48000;
        unsigned frames = kBlockFrames;
        d.onBlock = std::move(onBlock);
        d.lastBlock.store(Clock::now().time_since_epoch().count());
        d.streamError.clear();
        {
          std::lock_guard lock(gRunningMutex);
          gRunningError = &d.streamError;
        }
        d.audio = std::move(audio);
        d.audio->openStream(nullptr, &in, RTAUDIO_FLOAT32, rate, &frames, &Impl::callback, &d,
                            &options, &onRtAudioError);
        d.rate = rate;
        d.frames = frames;
        d.deviceName = name;
        d.startedAt = Clock::now();
        d.running = true;
        d.audio->startStream();
        return true;
      }
      d.error = "the audio input \u201c" + name + "\u201d is not connected";
    } catch (const std::exception& e) {
      d.error = "the audio input \u201c" + name + "\u201d did not start: " + e.what();
      d.closeStream();
      d.onBlock = nullptr;
    }
    return false;
  }
  d.error = "the audio input \u201c" + name + "\u201d is not connected";
  return false;
}

void AudioInput::stop() {
  Impl& d = *impl_;
  d.closeStream();
  d.onBlock = nullptr;
  d.deviceName.clear();
}

bool AudioInput::running() const {
  return impl_->running;
}

unsigned AudioInput::sampleRate() const {
  return impl_->rate;
}

unsigned AudioInput::blockFrames() const {
  return impl_->frames;
}

std::string AudioInput::deviceName() const {
  return impl_->deviceName;
}

AudioInput::Level AudioInput::takeLevel() {
  Impl& d = *impl_;
  const unsigned frames = d.levelFrames.exchange(0, std::memory_order_relaxed);
  const float squares = d.sumSquares.exchange(0, std::memory_order_relaxed);
  const float peak = d.peak.exchange(0, std::memory_order_relaxed);
  Level level;
  level.peak = std::min(peak, 1.f);
  level.rms = frames > 0 ? std::min(std::sqrt(squares / float(frames)), 1.f) : 0.f;
  return level;
}

std::optional<std::string> AudioInput::poll() {
  Impl& d = *impl_;
  if (!d.running || d.audio == nullptr) return std::nullopt;
  std::string why;
  {
    std::lock_guard lock(gRunningMutex);
    why = d.streamError;
  }
  const auto now = Clock::now();
  const Clock::time_point last{Clock::duration{d.lastBlock.load(std::memory_order_relaxed)}};
  if (why.empty() && !d.audio->isStreamRunning()) why = "it stopped";
  if (why.empty() && now - last > kSilentDevice && now - d.startedAt > kSilentDevice)
    why = "it delivers no more sound";
  if (why.empty()) return std::nullopt;
  const std::string text = "The audio input \u201c" + d.deviceName + "\u201d is gone: " + why;
  d.gone = true;
  stop();
  return text;
}

std::string AudioInput::errorText() const {
  return impl_->error;
}

}  // namespace fretlark
