#include "core/sound/midi_port.h"

#include <QCoreApplication>
#include <algorithm>

#include "core/platform/numbers.h"
#include "core/settings/settings.h"
#include "core/sound/midi_backend.h"

namespace fretlark {

std::optional<std::uint32_t> packShortMessage(int status, int data1, int data2) {
  if (status < 0x80 || status > 0xFF || data1 < 0 || data1 > 127 || data2 < 0 || data2 > 127)
    return std::nullopt;
  return static_cast<std::uint32_t>(status + data1 * 256 + data2 * 65536);
}

bool MidiPort::open(std::int16_t device) {
  close();
  sendFailureShown_ = false;
  sounding_.clear();
  const int code = backend_.open(device);
  if (code != kMidiOk) {
    // The failed open is the fault shown; the sends that follow on the closed
    // port stay quiet.
    sendFailureShown_ = true;
    report(code);
  } else {
    open_ = true;
  }
  // The box may have let other handlers open or close the port meanwhile.
  return open_;
}

void MidiPort::close() {
  if (!open_) return;
  // A note still sounding ends before its port goes.
  for (std::uint16_t key : sounding_)
    backend_.shortMessage(*packShortMessage(0x90 | key >> 8, key & 0x7F, 0));
  sounding_.clear();
  const int code = backend_.close();
  // The port counts as closed whether or not the close succeeded.
  open_ = false;
  if (code != kMidiOk) report(code);
}

void MidiPort::sendShortMessage(int status, int data1, int data2) {
  const auto packed = packShortMessage(status, data1, data2);
  if (!packed) return;
  const int code = open_ ? backend_.shortMessage(*packed) : int{kMidiNotOpen};
  if (code == kMidiOk) {
    trackSounding(status, data1, data2);
    return;
  }
  if (sendFailureShown_) return;
  sendFailureShown_ = true;
  report(code);
}

void MidiPort::trackSounding(int status, int data1, int data2) {
  const int channel = status & 0x0F;
  switch (status & 0xF0) {
    case 0x90: {
      const auto key = static_cast<std::uint16_t>(channel << 8 | data1);
      std::erase(sounding_, key);
      if (data2 > 0) sounding_.push_back(key);
      break;
    }
    case 0x80:
      std::erase(sounding_, static_cast<std::uint16_t>(channel << 8 | data1));
      break;
    case 0xB0:
      if (data1 == 120 || data1 == 123)
        std::erase_if(sounding_, [channel](std::uint16_t key) { return key >> 8 == channel; });
      break;
  }
}

void MidiPort::report(int code) {
  // The text is taken now: the handler may run other port calls meanwhile.
  const MidiPortError error{code, backend_.errorText(code)};
  if (errorHandler_) errorHandler_(error);
}

void MidiPort::noteOn(int channel, int note, int velocity) {
  if (!soundOn_) return;
  sendShortMessage(0x90 + channel, note, velocity);
}

void MidiPort::noteOff(int channel, int note) {
  if (!soundOn_) return;
  sendShortMessage(0x90 + channel, note, 0);
}

void MidiPort::silence() {
  if (soundOn_) allNotesOff();
}

void MidiPort::controlChange(int channel, int controller, int value) {
  sendShortMessage(0xB0 + channel, controller, value);
}

void MidiPort::programChange(int channel, int bank, int program) {
  controlChange(channel, 0, bank);
  sendShortMessage(0xC0 + channel, program, 0);
}

void MidiPort::allNotesOff() {
  for (int channel = 0; channel < 16; ++channel) {
    sendShortMessage(0xB0 + channel, 120, 0);
    sendShortMessage(0xB0 + channel, 123, 0);
  }
}

void MidiPort::openStoredDevice(const Settings& settings) {
  const std::int16_t position = settings.read(keys::Device);
  close();
  // Position 0 of the Devices list is the default device, number -1. A port
  // that is gone (unplugged since) gives the default device for this run; the
  // stored choice stays until the user makes another.
  std::int16_t device = toInt16(position - 1.0);
  // (Counting the ports opens the system's MIDI clients: only for a system port.)
  const bool missing = device >= 0 && device >= backend_.deviceCount();
  if (missing) device = -1;
  missingPosition_ = missing ? position : std::int16_t{0};
  // A file from before names were kept holds only the position.
  missingName_ = missing ? settings.read(keys::DeviceName) : QString();
  if (open(device) && missing && !fallbackTold_ && fallbackHandler_) {
    // Someone who set up an external synthesizer hears another sound: say why,
    // once a run, without a box that stops the start-up.
    std::string playing;
    if (backend_.deviceName(-1, playing) != kMidiOk)
      playing = QCoreApplication::translate("MidiPort", "the built-in synthesizer").toStdString();
    const QString chosen =
        missingName_.isEmpty()
            ? QCoreApplication::translate("MidiPort",
                                          "The MIDI port chosen as entry %1 of the Devices list")
                  .arg(position)
            : QCoreApplication::translate("MidiPort", "The MIDI port \u201C%1\u201D")
                  .arg(missingName_);
    fallbackTold_ = fallbackHandler_(
        QCoreApplication::translate("MidiPort", "%1 is not connected. Playing through %2 instead.")
            .arg(chosen, QString::fromStdString(playing)));
  }
  const std::int16_t program = settings.read(keys::Sound);
  programChange(0, 0, program);
}

void MidiPort::forgetMissingPort() {
  missingPosition_ = 0;
  missingName_.clear();
}

std::vector<MidiDevice> MidiPort::devices() {
  std::vector<MidiDevice> list;
  std::string name;
  if (backend_.deviceName(-1, name) == kMidiOk) list.push_back({-1, name});
  const int count = std::min(backend_.deviceCount(), 32767);
  for (int i = 0; i < count; ++i) {
    // A device whose name cannot be read is skipped.
    if (backend_.deviceName(i, name) == kMidiOk) list.push_back({i, name});
  }
  return list;
}

void MidiPort::prepare() {
  backend_.prepare();
}

}  // namespace fretlark
