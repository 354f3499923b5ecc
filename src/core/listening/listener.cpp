#include "core/listening/listener.h"

#include <QMetaObject>
#include <QPointer>
#include <algorithm>

#include "core/listening/wav_file.h"
#include "core/platform/byte_text.h"
#include "core/sound/backends/own_clients.h"
#include "core/sound/backends/sound_log.h"

namespace fretlark {

namespace {

// Device names keep every byte they came with; error texts that quote them
// show their control and direction marks visibly.
QString nameOf(const std::string& bytes) {
  return textOfBytes(QByteArray::fromStdString(bytes));
}

QString shownText(const std::string& text) {
  return visibleText(nameOf(text));
}

}  // namespace

Listener::Listener(QObject* parent) : QObject(parent) {
  qRegisterMetaType<fretlark::PlayedNote>();
  timer_.setInterval(33);
  connect(&timer_, &QTimer::timeout, this, &Listener::check);
}

Listener::~Listener() {
  // Its owner may be half gone already (a window destroys its children last):
  // a listener that goes away tells no one.
  blockSignals(true);
  stop();
}

QStringList Listener::microphones() {
  QStringList names;
  for (const AudioInput::Device& device : audio_.devices()) names << nameOf(device.name);
  return names;
}

QStringList Listener::midiPorts() {
  QStringList names;
  for (const std::string& name : midi_.ports()) names << nameOf(name);
  return names;
}

bool Listener::start(Mode mode, const QString& device) {
  stop();
  error_.clear();
  if (mode == Mode::Off) return true;
  const std::string name = bytesOfText(device).toStdString();
  bool started = false;
  if (mode == Mode::Microphone) {
    // The detection is made for the device's rate, which is known once the
    // stream is open; blocks before that are dropped. The sound server's
    // thread only queues each block: the detection runs on a thread of its own.
    auto feed = std::make_shared<Feed>(nullptr);
    started = audio_.start(name, [feed](const float* samples, std::size_t count,
                                        std::chrono::steady_clock::time_point end) {
      if (DetectionThread* thread = feed->load(std::memory_order_acquire))
        thread->push(samples, count, end);
    });
    if (started) {
      QPointer<Listener> self(this);
      detector_ =
          std::make_unique<AudioNoteDetector>(audio_.sampleRate(), [self](const PlayedNote& note) {
            // From the detection thread: queued to the UI thread, where the listener may be gone.
            QMetaObject::invokeMethod(
                self.data(),
                [self, note] {
                  if (self) self->deliver(note);
                },
                Qt::QueuedConnection);
          });
      detector_->setSensitivity(sensitivity_);
      detector_->setRange(range_);
      auto recent = std::make_shared<Recent>();
      recent->rate = audio_.sampleRate();
      recent->ring.assign(std::size_t(recent->rate) * kRecentSeconds, 0.f);
      recent_ = recent;
      lostBlocks_ = 0;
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
    } else {
      error_ = shownText(audio_.errorText());
    }
  } else {
    QPointer<Listener> self(this);
    started = midi_.open(name, [self, this](const std::uint8_t* bytes, std::size_t size) {
      const auto note =
          playedNoteOfMessage(bytes, size, perString_.load(), std::chrono::steady_clock::now());
      if (!note) return;
      QMetaObject::invokeMethod(
          self.data(),
          [self, n = *note] {
            if (self) self->deliver(n);
          },
          Qt::QueuedConnection);
    });
    if (!started) error_ = shownText(midi_.errorText());
  }
  if (!started) return false;
  mode_ = mode;
  device_ = device;
  timer_.start();
  emit listeningChanged();
  return true;
}

bool Listener::isOwnMidiPort(const QString& name) {
  return isOwnPortName(bytesOfText(name).toStdString());
}

void Listener::stop() {
  const bool wasOn = mode_ != Mode::Off;
  timer_.stop();
  // The audio thread is done with the detection once the capture has stopped,
  // and the detection thread with the detector once it has ended.
  audio_.stop();
  if (feed_) feed_->store(nullptr, std::memory_order_release);
  feed_.reset();
  detection_.reset();
  midi_.close();
  detector_.reset();
  mode_ = Mode::Off;
  level_ = {};
  midiHeard_.reset();
  condition_ = InputCondition::Fine;
  // What was heard stays to be saved after listening stops.
  if (wasOn) emit listeningChanged();
}

void Listener::setRange(NoteRange range) {
  range_ = range;
  if (detector_) detector_->setRange(range);
}

std::optional<float> Listener::noiseFloorDb() const {
  if (!detector_) return std::nullopt;
  return detector_->noiseFloorDb();
}

void Listener::Recent::add(const float* samples, std::size_t count) {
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

bool Listener::saveRecent(const QString& path, QString& error) const {
  std::vector<float> samples;
  unsigned rate = 0;
  if (recent_) {
    std::lock_guard lock(recent_->mutex);
    rate = recent_->rate;
    const auto& ring = recent_->ring;
    if (recent_->full) samples.assign(ring.begin() + std::ptrdiff_t(recent_->at), ring.end());
    samples.insert(samples.end(), ring.begin(), ring.begin() + std::ptrdiff_t(recent_->at));
  }
  if (samples.empty()) {
    error = tr("Nothing has been heard from a microphone yet.");
    return false;
  }
  std::string why;
  if (writeWav(path.toStdString(), rate, samples, why)) return true;
  error = QString::fromStdString(why);
  return false;
}

void Listener::setSensitivity(int sensitivity) {
  sensitivity_ = std::clamp(sensitivity, AudioNoteDetector::kMinSensitivity,
                            AudioNoteDetector::kMaxSensitivity);
  if (detector_) detector_->setSensitivity(sensitivity_);
}

void Listener::ownNoteStarted(int midi, int channel, int velocity) {
  if (detector_) detector_->ownNoteStarted(midi);
  const auto now = std::chrono::steady_clock::now();
  while (!ownNotes_.empty() && now - ownNotes_.front().sent > kOwnEchoWindow) ownNotes_.pop_front();
  ownNotes_.push_back({midi, channel, velocity, now});
}

bool Listener::isOwnEcho(const PlayedNote& note) {
  if (note.source != PlayedNote::Source::Midi) return false;
  return std::any_of(ownNotes_.begin(), ownNotes_.end(), [&](const OwnNote& own) {
    return own.midi == note.midi && own.channel == note.channel && own.velocity == note.velocity &&
           note.when >= own.sent && note.when - own.sent <= kOwnEchoWindow;
  });
}

void Listener::ownNoteEnded() {
  if (detector_) detector_->ownNoteEnded();
}

std::optional<AudioNoteDetector::Heard> Listener::heardNow() const {
  if (detector_) return detector_->heardNow();
  return midiHeard_;
}

void Listener::deliver(const PlayedNote& note) {
  if (mode_ == Mode::Off) return;  // sent before listening stopped
  if (isOwnEcho(note)) return;
  if (note.source == PlayedNote::Source::Midi) midiHeard_ = AudioNoteDetector::Heard{note.midi, 0};
  emit notePlayed(note);
}

void Listener::check() {
  std::optional<std::string> lost;
  if (mode_ == Mode::Microphone) {
    level_ = audio_.takeLevel();
    lost = audio_.poll();
    if (detector_) {
      InputReading reading;
      reading.peak = level_.peak;
      reading.loudestDb = detector_->takeLoudestDb();
      reading.floorDb = detector_->noiseFloorDb();
      reading.gateDb = detector_->gateDb();
      InputCondition now = judgeInput(reading);
      if (detection_ && detection_->lostBlocks() > lostBlocks_) {
        sound_log::debug("listener", std::to_string(detection_->lostBlocks() - lostBlocks_) +
                                         " blocks of input lost: the detection fell behind");
        lostBlocks_ = detection_->lostBlocks();
        now = InputCondition::SoundLost;
      }
      const auto clock = std::chrono::steady_clock::now();
      if (now != InputCondition::Fine) {
        condition_ = now;
        conditionSince_ = clock;
      } else if (clock - conditionSince_ > std::chrono::seconds(2)) {
        condition_ = InputCondition::Fine;
      }
    }
  } else if (mode_ == Mode::Midi) {
    lost = midi_.poll();
  }
  if (lost) {
    stop();
    error_ = shownText(*lost);
    emit inputLost(error_);
    return;
  }
  emit checked();
}

}  // namespace fretlark
