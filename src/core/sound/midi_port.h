#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fretlark {

class MidiBackend;
class Settings;

// status + data1 * 256 + data2 * 65536; nothing when a byte is out of range.
std::optional<std::uint32_t> packShortMessage(int status, int data1, int data2);

// A failure of the port, worded by its backend for the user.
struct MidiPortError {
  int code = 0;
  std::string text;
};

// An entry of the device list: -1 is the default device (the built-in
// synthesizer), 0 .. n-1 the system's output ports.
struct MidiDevice {
  int number = -1;
  std::string name;
};

// The one MIDI output port: its backend, whether a device is open, the notes
// sounding on it, whether sound is on, and the stored device that was missing
// when it was last opened. Failures go to the error handler, which the
// program connects to a message box: the first failure after an open is
// told, the rest stay quiet until the next open is attempted.
class MidiPort final {
 public:
  using ErrorHandler = std::function<void(const MidiPortError&)>;
  // Tells the user that the stored port is missing and which device plays
  // instead; answers whether it could be told.
  using FallbackHandler = std::function<bool(const QString& text)>;

  explicit MidiPort(MidiBackend& backend) : backend_(backend) {}
  MidiPort(const MidiPort&) = delete;
  MidiPort& operator=(const MidiPort&) = delete;

  void setErrorHandler(ErrorHandler handler) { errorHandler_ = std::move(handler); }
  void setFallbackHandler(FallbackHandler handler) { fallbackHandler_ = std::move(handler); }

  // Closes any open device, then opens `device`. True when one is open afterwards.
  bool open(std::int16_t device);
  // Ends the notes still sounding, then closes the device.
  void close();
  bool isOpen() const { return open_; }

  // Note commands go out only while sound is on; every other message always.
  bool soundOn() const { return soundOn_; }
  void setSoundOn(bool on) { soundOn_ = on; }

  // Packs and sends one short message on the open device. Bytes outside
  // MIDI's range are never sent.
  void sendShortMessage(int status, int data1, int data2);

  void noteOn(int channel, int note, int velocity);
  void noteOff(int channel, int note);
  void silence();
  void controlChange(int channel, int controller, int value);
  // Bank select (controller 0), then the program change.
  void programChange(int channel, int bank, int program);
  // All sound off (120) and all notes off (123) on every channel, channel 0 first.
  void allNotesOff();

  // Opens the stored device and selects the stored instrument (start-up and
  // Sound On). A stored system port that is not there gives the default
  // device for this run; the settings keep the choice.
  void openStoredDevice(const Settings& settings);

  // The Devices list position of a stored port that was missing at the last
  // openStoredDevice (0: none), and its name when the settings knew it.
  std::int16_t missingPosition() const { return missingPosition_; }
  const QString& missingName() const { return missingName_; }
  // A device was chosen: none is missing any more.
  void forgetMissingPort();

  // The default device, then every system port whose name can be read.
  std::vector<MidiDevice> devices();
  // A note is likely soon: an output that sleeps between notes gets ready.
  void prepare();

 private:
  void report(int code);
  void trackSounding(int status, int data1, int data2);

  MidiBackend& backend_;
  ErrorHandler errorHandler_;
  FallbackHandler fallbackHandler_;
  bool open_ = false;
  bool soundOn_ = false;
  // A closed or vanished port fails every send; the first failure is shown,
  // the rest stay quiet until the next open is attempted.
  bool sendFailureShown_ = false;
  // Notes sent on and not yet off on the open device (channel << 8 | note): a
  // device closed in the middle of a note gets its note-off first, so an
  // external synthesizer is never left with a hung note.
  std::vector<std::uint16_t> sounding_;
  std::int16_t missingPosition_ = 0;
  QString missingName_;
  // Whether this run has told the user of such a fallback already.
  bool fallbackTold_ = false;
};

}  // namespace fretlark
