#include "sound/midi_cmd.h"

#include "platform/numbers.h"
#include "settings/settings.h"
#include "sound/midi_backend.h"
#include "sound/midi_out.h"

namespace fretlark {

void NoteOn(MidiPortState& port, int channel, int note, int velocity) {
  if (!port.soundOn) return;
  MidiShortMsg(port, 0x90 + channel, note, velocity);
}

void NoteOff(MidiPortState& port, int channel, int note) {
  if (!port.soundOn) return;
  MidiShortMsg(port, 0x90 + channel, note, 0);
}

void ControlChange(MidiPortState& port, int channel, int controller, int value) {
  MidiShortMsg(port, 0xB0 + channel, controller, value);
}

void ProgramChange(MidiPortState& port, int channel, int bank, int program) {
  ControlChange(port, channel, 0, bank);
  MidiShortMsg(port, 0xC0 + channel, program, 0);
}

void AllNotesOff(MidiPortState& port) {
  for (int channel = 0; channel < 16; ++channel) {
    MidiShortMsg(port, 0xB0 + channel, 120, 0);
    MidiShortMsg(port, 0xB0 + channel, 123, 0);
  }
}

void OpenStoredDevice(MidiPortState& port, const Settings& settings) {
  const std::int16_t position = settings.read(keys::Device);
  MidiClose(port);
  // Position 0 of the Devices list is the default device, number -1. A port
  // that is gone (unplugged since) gives the default device for this run; the
  // stored choice stays until the user makes another.
  std::int16_t device = toInt16(position - 1.0);
  // (Counting the ports opens the system's MIDI clients: only for a system port.)
  const bool missing = device >= 0 && device >= port.midi.deviceCount();
  if (missing) device = -1;
  port.missingPosition = missing ? position : std::int16_t{0};
  // A file from before names were kept holds only the position.
  port.missingName = missing ? settings.read(keys::DeviceName) : QString();
  if (MidiOpen(port, device) && missing && !port.fallbackTold && port.tellFallback) {
    // Someone who set up an external synthesizer hears another sound: say why,
    // once a run, without a box that stops the start-up.
    port.fallbackTold = true;
    std::string playing;
    if (port.midi.deviceName(-1, playing) != kMidiOk) playing = "the built-in synthesizer";
    const QString chosen =
        port.missingName.isEmpty()
            ? QStringLiteral("The MIDI port chosen as entry %1 of the Devices list").arg(position)
            : QStringLiteral("The MIDI port \u201C%1\u201D").arg(port.missingName);
    port.tellFallback(QStringLiteral("%1 is not connected. Playing through %2 instead.")
                          .arg(chosen, QString::fromStdString(playing)));
  }
  const std::int16_t program = settings.read(keys::Sound);
  ProgramChange(port, 0, 0, program);
}

}  // namespace fretlark
