/*
 * Runs listening for the UI thread from one source at a time, a microphone through a loaded module
 * or a MIDI port; start() stops any running source first. Each source reports notes on its own
 * thread by queuing a call to deliver() on the listener's thread, guarded by a QPointer. A 33 ms
 * timer drives check(), which reads the microphone's level, judges the input's condition and polls
 * the source for a lost device, stopping and reporting it once. Notes the program sends itself are
 * recorded by ownNoteStarted(), passed on to the microphone, and filtered out of MIDI input by
 * isOwnEcho().
 */
#include "core/listening/listener.h"

#include <QMetaObject>
#include <QPointer>
#include <algorithm>

#include "core/listening/microphone_loader.h"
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
  // Registered so that PlayedNote values can travel through queued signal connections.
  qRegisterMetaType<fretlark::PlayedNote>();
  // About thirty checks a second.
  timer_.setInterval(33);
  connect(&timer_, &QTimer::timeout, this, &Listener::check);
}

Listener::~Listener() {
  // Its owner may be half gone already (a window destroys its children last):
  // a listener that goes away tells no one.
  blockSignals(true);
  stop();
}

bool Listener::haveMicrophone() {
  if (microphone_) return true;
  // Loaded once and kept; on failure the reason stays in moduleError_, and the next call tries
  // again.
  microphone_ = loadMicrophoneListening(kRecentSeconds, moduleError_);
  if (microphone_) moduleError_.clear();
  return microphone_ != nullptr;
}

QStringList Listener::microphones() {
  QStringList names;
  if (!haveMicrophone()) return names;
  for (const AudioInput::Device& device : microphone_->devices()) names << nameOf(device.name);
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
    if (!haveMicrophone()) {
      error_ = moduleError_;
      return false;
    }
    // The handler runs on the detection thread; the QPointer is checked on the UI thread and is
    // null once the listener is destroyed, so a note queued for a gone listener is not delivered.
    QPointer<Listener> self(this);
    started = microphone_->start(name, sensitivity_, range_, [self](const PlayedNote& note) {
      // From the detection thread: queued to the UI thread, where the listener may be gone.
      QMetaObject::invokeMethod(
          self.data(),
          [self, note] {
            if (self) self->deliver(note);
          },
          Qt::QueuedConnection);
    });
    if (started)
      lostBlocks_ = 0;
    else
      error_ = shownText(microphone_->errorText());
  } else {
    QPointer<Listener> self(this);
    started = midi_.open(name, [self, this](const std::uint8_t* bytes, std::size_t size) {
      // Runs on the MIDI thread and reads the per-string settings through atomics; with per-string
      // input off, 0 strings are passed, and the note is timed on arrival.
      const auto note = playedNoteOfMessage(bytes, size, perString_.load() ? strings_.load() : 0,
                                            std::chrono::steady_clock::now());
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
  // On failure the listener stays off after the stop() above, with error_ set; only a started
  // source sets mode and device and starts the timer.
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
  // listeningChanged is emitted only when something was running.
  const bool wasOn = mode_ != Mode::Off;
  timer_.stop();
  if (microphone_) microphone_->stop();
  midi_.close();
  mode_ = Mode::Off;
  level_ = {};
  midiHeard_.reset();
  condition_ = InputCondition::Fine;
  // What was heard stays to be saved after listening stops.
  if (wasOn) emit listeningChanged();
}

void Listener::setRange(NoteRange range) {
  range_ = range;
  // Kept for the next start() and passed on to a running microphone.
  if (microphone_) microphone_->setRange(range);
}

std::optional<float> Listener::noiseFloorDb() const {
  // None while no detection runs, so no stale floor is shown.
  if (!microphone_ || !microphone_->detecting()) return std::nullopt;
  return microphone_->noiseFloorDb();
}

bool Listener::saveRecent(const QString& path, QString& error) const {
  unsigned rate = 0;
  // Empty when no microphone module is loaded; recent() sets the rate.
  const std::vector<float> samples = microphone_ ? microphone_->recent(rate) : std::vector<float>{};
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
  if (microphone_) microphone_->setSensitivity(sensitivity_);
}

void Listener::ownNoteStarted(int midi, int channel, int velocity) {
  if (microphone_) microphone_->ownNoteStarted(midi);
  const auto now = std::chrono::steady_clock::now();
  while (!ownNotes_.empty() && now - ownNotes_.front().sent > kOwnEchoWindow) ownNotes_.pop_front();
  ownNotes_.push_back({midi, channel, velocity, now});
}

bool Listener::isOwnEcho(const PlayedNote& note) {
  if (note.source != PlayedNote::Source::Midi) return false;
  return std::any_of(ownNotes_.begin(), ownNotes_.end(), [&](const OwnNote& own) {
    // A MIDI note is an echo when note, channel and velocity all match a send and it arrives no
    // earlier than that send and within kOwnEchoWindow after it.
    return own.midi == note.midi && own.channel == note.channel && own.velocity == note.velocity &&
           note.when >= own.sent && note.when - own.sent <= kOwnEchoWindow;
  });
}

void Listener::ownNoteEnded() {
  if (microphone_) microphone_->ownNoteEnded();
}

std::optional<AudioNoteDetector::Heard> Listener::heardNow() const {
  // A running detection gives the live pitch; otherwise the last MIDI note delivered, at 0 cents.
  if (microphone_ && microphone_->detecting()) return microphone_->heardNow();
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
    // takeLevel() and takeLoudestDb() each cover the time since their last call, so each tick
    // reads a fresh window of about 33 ms.
    level_ = microphone_->takeLevel();
    lost = microphone_->poll();
    if (microphone_->detecting()) {
      InputReading reading;
      reading.peak = level_.peak;
      reading.loudestDb = microphone_->takeLoudestDb();
      reading.floorDb = microphone_->noiseFloorDb();
      reading.gateDb = microphone_->gateDb();
      InputCondition now = judgeInput(reading);
      // Any rise in lost blocks since the last tick is logged and overrides the judged condition.
      if (microphone_->lostBlocks() > lostBlocks_) {
        sound_log::debug("listener", std::to_string(microphone_->lostBlocks() - lostBlocks_) +
                                         " blocks of input lost: the detection fell behind");
        lostBlocks_ = microphone_->lostBlocks();
        now = InputCondition::SoundLost;
      }
      const auto clock = std::chrono::steady_clock::now();
      // A bad condition shows at once and is held: it returns to Fine only after 2 s without a new
      // one, so a warning does not flicker between ticks.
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
  // A lost device stops listening, then error_ is set and inputLost emitted once; checked is not
  // emitted on that tick.
  if (lost) {
    stop();
    error_ = shownText(*lost);
    emit inputLost(error_);
    return;
  }
  emit checked();
}

}  // namespace fretlark
