#include "sound/midi_cmd.h"

#include "app/app.h"
#include "app/mdi_form.h"
#include "platform/numbers.h"
#include "settings/settings.h"
#include "sound/midi_backend.h"
#include "sound/midi_out.h"

namespace fretlark {

void NoteOn(App& app, int channel, int note, int velocity) {
  if (!app.st.SoundOn) return;
  MidiShortMsg(app, 0x90 + channel, note, velocity);
}

void NoteOff(App& app, int channel, int note) {
  if (!app.st.SoundOn) return;
  MidiShortMsg(app, 0x90 + channel, note, 0);
}

void ControlChange(App& app, int channel, int controller, int value) {
  MidiShortMsg(app, 0xB0 + channel, controller, value);
}

void ProgramChange(App& app, int channel, int bank, int program) {
  ControlChange(app, channel, 0, bank);
  MidiShortMsg(app, 0xC0 + channel, program, 0);
}

void AllNotesOff(App& app) {
  for (int channel = 0; channel < 16; ++channel) {
    MidiShortMsg(app, 0xB0 + channel, 120, 0);
    MidiShortMsg(app, 0xB0 + channel, 123, 0);
  }
}

void OpenStoredDevice(App& app) {
  const std::int16_t position = app.settings.read(keys::Device);
  MidiClose(app);
  // Position 0 of the Devices list is the default device, number -1. A port
  // that is gone (unplugged since) gives the default device for this run; the
  // stored choice stays until the user makes another.
  std::int16_t device = toInt16(position - 1.0);
  // (Counting the ports opens the system's MIDI clients: only for a system port.)
  const bool missing = device >= 0 && device >= app.midi.deviceCount();
  if (missing) device = -1;
  app.port.missingPosition = missing ? position : std::int16_t{0};
  // A file from before names were kept holds only the position.
  app.port.missingName = missing ? app.settings.read(keys::DeviceName) : QString();
  if (MidiOpen(app, device) && missing && !app.port.fallbackTold && app.mdi) {
    // Someone who set up an external synthesizer hears another sound: say why,
    // once a run, without a box that stops the start-up.
    app.port.fallbackTold = true;
    std::string playing;
    if (app.midi.deviceName(-1, playing) != kMidiOk) playing = "the built-in synthesizer";
    const QString chosen =
        app.port.missingName.isEmpty()
            ? QStringLiteral("The MIDI port chosen as entry %1 of the Devices list").arg(position)
            : QStringLiteral("The MIDI port \u201C%1\u201D").arg(app.port.missingName);
    app.mdi->showNotice(QStringLiteral("%1 is not connected. Playing through %2 instead.")
                            .arg(chosen, QString::fromStdString(playing)));
  }
  const std::int16_t program = app.settings.read(keys::Sound);
  ProgramChange(app, 0, 0, program);
}

}  // namespace fretlark
