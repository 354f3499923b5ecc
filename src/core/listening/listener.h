#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "core/listening/audio_input.h"
#include "core/listening/audio_note_detector.h"
#include "core/listening/input_condition.h"
#include "core/listening/microphone.h"
#include "core/listening/midi_input.h"
#include "core/listening/played_note.h"

namespace fretlark {

// Listens to the chosen input while playing to answer is on: a microphone or
// line input (pitch detection, on a thread of the listener's own) or a MIDI
// source. Whatever thread the input arrives on, notePlayed comes on the UI
// thread. A device that vanishes is
// reported once through inputLost, and listening goes off. The microphone's
// capture and detection come from the listening module, loaded the first time
// a microphone is listed or opened (see microphone.h); when it cannot be
// loaded, no microphone is listed and errorText() says why.
class Listener : public QObject {
  Q_OBJECT
 public:
  enum class Mode { Off = 0, Microphone = 1, Midi = 2 };
  // Longer than any MIDI path takes to bring a note back. A guitarist's
  // note in that time passes unless it matches the program's note-on byte
  // for byte, velocity included.
  static constexpr std::chrono::milliseconds kOwnEchoWindow{500};

  explicit Listener(QObject* parent = nullptr);
  ~Listener() override;

  // The inputs' names, every byte kept (see textOfBytes): start() finds the
  // device by the very name listed, and a name stored in the settings file
  // comes back the same. Show them through visibleText.
  QStringList microphones();
  QStringList midiPorts();
  // A MIDI port of the program itself (never listed, never opened).
  static bool isOwnMidiPort(const QString& name);

  // Starts listening to `device` (stopping what listened before). False with
  // errorText() when it does not start; listening is off then.
  bool start(Mode mode, const QString& device);
  void stop();
  Mode mode() const { return mode_; }
  QString device() const { return device_; }
  QString errorText() const { return error_; }
  // Why no microphone can be listed or opened at all (the listening module is
  // missing or broken); empty while that is not known to be so.
  QString microphoneUnavailable() const { return moduleError_; }

  void setSensitivity(int sensitivity);
  int sensitivity() const { return sensitivity_; }
  // The instrument's range: notes outside are never taken from a microphone,
  // and the lowest note sets the pitch window. The standard guitar's by default.
  void setRange(NoteRange range);
  NoteRange range() const { return range_; }
  // A MIDI guitar sends each string on its own channel, one for each of the
  // instrument's strings (six by default).
  void setPerString(bool perString) { perString_ = perString; }
  void setStringCount(int strings) { strings_ = strings; }
  int stringCount() const { return strings_; }

  // The program's own note-on, told just before it is sent: while it sounds
  // the microphone hears it, and it is no answer. Over MIDI, the very same
  // note-on (channel, pitch and velocity) arriving within kOwnEchoWindow
  // after it is the program's own note come back (a patchbay link from its
  // output, an instrument echoing what it receives) and is no answer either:
  // taken, each new note, which sounds as it is shown, would answer itself.
  void ownNoteStarted(int midi, int channel, int velocity);
  void ownNoteEnded();

  // The input level (0..1) measured at the last check, and the pitch heard
  // now; both for the display.
  AudioInput::Level level() const { return level_; }
  std::optional<AudioNoteDetector::Heard> heardNow() const;
  // The room's noise floor, as the microphone's detection measures it (dBFS;
  // none while no microphone listens), and what the input is like, in words
  // (a condition other than Fine is held for two seconds, so that it can be read).
  std::optional<float> noiseFloorDb() const;
  InputCondition inputCondition() const { return condition_; }
  // Blocks of the microphone's sound lost since listening started because the
  // detection fell too far behind (a machine too busy); each loss also shows
  // as InputCondition::SoundLost for a while.
  std::uint64_t lostBlocks() const { return lostBlocks_; }

  // The microphone's last seconds (up to kRecentSeconds), as heard: for a
  // report, or for fretlark-listen. False with `error` when there is nothing
  // to save or the file cannot be written.
  static constexpr int kRecentSeconds = 15;
  bool saveRecent(const QString& path, QString& error) const;
  bool hasRecent() const { return microphone_ && microphone_->hasRecent(); }

 signals:
  void notePlayed(const fretlark::PlayedNote& note);
  void inputLost(const QString& text);
  // After every check while listening (about 30 times a second).
  void checked();
  // Listening went on or off, or to another input.
  void listeningChanged();

 private:
  void check();
  void deliver(const PlayedNote& note);
  bool isOwnEcho(const PlayedNote& note);

  // The microphone's capture and detection, from the listening module; made
  // at the first need. False with moduleError_ set when it cannot be loaded.
  bool haveMicrophone();

  std::unique_ptr<MicrophoneListening> microphone_;
  MidiInput midi_;
  std::uint64_t lostBlocks_ = 0;
  QTimer timer_;
  Mode mode_ = Mode::Off;
  QString device_;
  QString error_;
  QString moduleError_;
  int sensitivity_ = AudioNoteDetector::kDefaultSensitivity;
  std::atomic<bool> perString_{false};
  std::atomic<int> strings_{6};
  AudioInput::Level level_;
  std::optional<AudioNoteDetector::Heard> midiHeard_;
  NoteRange range_;
  InputCondition condition_ = InputCondition::Fine;
  std::chrono::steady_clock::time_point conditionSince_{};
  struct OwnNote {
    int midi;
    int channel;
    int velocity;
    std::chrono::steady_clock::time_point sent;
  };
  std::deque<OwnNote> ownNotes_;  // the last kOwnEchoWindow's
};

}  // namespace fretlark
