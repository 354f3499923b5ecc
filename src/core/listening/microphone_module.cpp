// The listening module (fretlark-listening.so): the microphone's capture and
// detection, built into a library of their own so that the program maps
// RtAudio, its sound systems' libraries and FFTW only once a microphone is
// listed or opened (see microphone.h).

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>

#include "core/listening/audio_input.h"
#include "core/listening/audio_note_detector.h"
#include "core/listening/detection_thread.h"
#include "core/listening/microphone.h"

namespace fretlark {

namespace {

// The last seconds of the microphone, written by the detection thread.
struct Recent {
  std::mutex mutex;
  std::vector<float> ring;
  std::size_t at = 0;
  bool full = false;
  unsigned rate = 0;

  void add(const float* samples, std::size_t count) {
    // The detection thread may wait for a save: its blocks wait in their ring.
    std::lock_guard lock(mutex);
    if (ring.empty()) return;
    for (std::size_t i = 0; i < count; ++i) {
      ring[at] = samples[i];
      if (++at == ring.size()) {
        at = 0;
        full = true;
      }
    }
  }
};

class Microphone final : public MicrophoneListening {
 public:
  explicit Microphone(int recentSeconds) : recentSeconds_(std::max(recentSeconds, 0)) {}
  ~Microphone() override { stop(); }

  std::vector<AudioInput::Device> devices() override { return audio_.devices(); }

  bool start(const std::string& name, int sensitivity, NoteRange range,
             NoteHandler onNote) override {
    stop();
    // The detection is made for the device's rate, which is known once the
    // stream is open; blocks before that are dropped. The sound server's
    // thread only queues each block: the detection runs on a thread of its own.
    auto feed = std::make_shared<Feed>(nullptr);
    const bool started = audio_.start(name, [feed](const float* samples, std::size_t count,
                                                   std::chrono::steady_clock::time_point end) {
      if (DetectionThread* thread = feed->load(std::memory_order_acquire))
        thread->push(samples, count, end);
    });
    if (!started) return false;
    detector_ = std::make_unique<AudioNoteDetector>(audio_.sampleRate(), std::move(onNote));
    detector_->setSensitivity(sensitivity);
    detector_->setRange(range);
    auto recent = std::make_shared<Recent>();
    recent->rate = audio_.sampleRate();
    recent->ring.assign(std::size_t(recent->rate) * std::size_t(recentSeconds_), 0.f);
    recent_ = recent;
    // The capture's time of each block goes with it: a note is timed by when
    // it was played, however late the thread gets to it.
    detection_ = std::make_unique<DetectionThread>(
        audio_.sampleRate(), std::max(audio_.blockFrames(), 64u),
        [detector = detector_.get(), recent](const float* samples, std::size_t count,
                                             std::chrono::steady_clock::time_point end) {
          recent->add(samples, count);
          detector->process(samples, count, end);
        });
    feed_ = feed;
    feed->store(detection_.get(), std::memory_order_release);
    return true;
  }

  void stop() override {
    // The audio thread is done with the detection once the capture has
    // stopped, and the detection thread with the detector once it has ended.
    audio_.stop();
    if (feed_) feed_->store(nullptr, std::memory_order_release);
    feed_.reset();
    detection_.reset();
    detector_.reset();
  }

  std::string errorText() const override { return audio_.errorText(); }
  bool detecting() const override { return detector_ != nullptr; }
  AudioInput::Level takeLevel() override { return audio_.takeLevel(); }
  std::optional<std::string> poll() override { return audio_.poll(); }

  void setSensitivity(int sensitivity) override {
    if (detector_) detector_->setSensitivity(sensitivity);
  }
  void setRange(NoteRange range) override {
    if (detector_) detector_->setRange(range);
  }
  void ownNoteStarted(int midi) override {
    if (detector_) detector_->ownNoteStarted(midi);
  }
  void ownNoteEnded() override {
    if (detector_) detector_->ownNoteEnded();
  }
  std::optional<AudioNoteDetector::Heard> heardNow() const override {
    if (detector_) return detector_->heardNow();
    return std::nullopt;
  }
  float noiseFloorDb() const override { return detector_ ? detector_->noiseFloorDb() : -120.f; }
  float gateDb() const override { return detector_ ? detector_->gateDb() : 0.f; }
  float takeLoudestDb() override { return detector_ ? detector_->takeLoudestDb() : -120.f; }
  std::uint64_t lostBlocks() const override { return detection_ ? detection_->lostBlocks() : 0; }

  bool hasRecent() const override { return recent_ != nullptr; }
  std::vector<float> recent(unsigned& rate) const override {
    std::vector<float> samples;
    rate = 0;
    if (!recent_) return samples;
    std::lock_guard lock(recent_->mutex);
    rate = recent_->rate;
    const auto& ring = recent_->ring;
    if (recent_->full) samples.assign(ring.begin() + std::ptrdiff_t(recent_->at), ring.end());
    samples.insert(samples.end(), ring.begin(), ring.begin() + std::ptrdiff_t(recent_->at));
    return samples;
  }

 private:
  // What the sound server's thread hands its blocks to, once it is made.
  using Feed = std::atomic<DetectionThread*>;

  const int recentSeconds_;
  AudioInput audio_;
  std::unique_ptr<AudioNoteDetector> detector_;
  std::shared_ptr<Feed> feed_;
  std::unique_ptr<DetectionThread> detection_;
  std::shared_ptr<Recent> recent_;
};

}  // namespace

}  // namespace fretlark

extern "C" __attribute__((visibility("default"))) fretlark::MicrophoneListening*
fretlark_make_microphone_listening(int version, int recentSeconds) {
  if (version != fretlark::kMicrophoneListeningVersion) return nullptr;
  return new fretlark::Microphone(recentSeconds);
}
