#include "sound/midi_out.h"

#include "app/app.h"
#include "sound/midi_backend.h"

namespace fretlark {

void ListMidiDevices(App& app, QListWidget& list) {
  list.clear();
  auto add = [&list](const std::string& name, int device) {
    list.addItem(QString::fromStdString(name));
    // The item just added, whatever order the list keeps.
    list.item(list.count() - 1)->setData(kDeviceNumberRole, device);
  };
  std::string name;
  if (app.midi.deviceName(-1, name) == kMidiOk) add(name, -1);
  const int count = std::min(app.midi.deviceCount(), 32767);
  for (std::int16_t i = 0; i < count; ++i) {
    // A device whose name cannot be read is skipped.
    if (app.midi.deviceName(i, name) == kMidiOk) add(name, i);
  }
  // The stored port that was not there: shown last, so the other entries keep
  // their positions, and not to be chosen.
  if (app.port.missingPosition > 0) {
    const QString entry =
        app.port.missingName.isEmpty()
            ? QStringLiteral("Entry %1").arg(app.port.missingPosition)
            : QStringLiteral("Entry %1, \u201C%2\u201D")
                  .arg(QString::number(app.port.missingPosition), app.port.missingName);
    add((entry + QStringLiteral(": missing (the stored port is not connected)")).toStdString(),
        kMissingDevice);
    list.item(list.count() - 1)->setFlags(Qt::NoItemFlags);
  }
}

namespace {

// Keeps track of which notes the open port is sounding.
void trackSounding(App& app, int status, int data1, int data2) {
  auto& sounding = app.port.sounding;
  const int channel = status & 0x0F;
  switch (status & 0xF0) {
    case 0x90: {
      const auto key = static_cast<std::uint16_t>(channel << 8 | data1);
      std::erase(sounding, key);
      if (data2 > 0) sounding.push_back(key);
      break;
    }
    case 0x80:
      std::erase(sounding, static_cast<std::uint16_t>(channel << 8 | data1));
      break;
    case 0xB0:
      if (data1 == 120 || data1 == 123)
        std::erase_if(sounding, [channel](std::uint16_t key) { return key >> 8 == channel; });
      break;
  }
}

}  // namespace

void MidiClose(App& app) {
  if (app.st.hMidiOut == 0) return;
  // A note still sounding ends before its port goes.
  for (std::uint16_t key : app.port.sounding)
    app.midi.shortMessage(*PackShortMsg(0x90 | key >> 8, key & 0x7F, 0));
  app.port.sounding.clear();
  const int code = app.midi.close();
  // The handle is forgotten whether or not the close succeeded.
  app.st.hMidiOut = 0;
  if (code != kMidiOk) MidiError(app, code);
}

bool MidiOpen(App& app, std::int16_t device) {
  MidiClose(app);
  app.port.sendFailureShown = false;
  app.port.sounding.clear();
  const int code = app.midi.open(device);
  if (code != kMidiOk) {
    // The failed open is the fault shown; the sends that follow on the closed
    // port stay quiet.
    app.port.sendFailureShown = true;
    MidiError(app, code);
  } else {
    app.st.hMidiOut = ++app.port.nextHandle == 0 ? ++app.port.nextHandle : app.port.nextHandle;
  }
  return app.st.hMidiOut != 0;
}

std::optional<std::uint32_t> PackShortMsg(int status, int data1, int data2) {
  if (status < 0x80 || status > 0xFF || data1 < 0 || data1 > 127 || data2 < 0 || data2 > 127)
    return std::nullopt;
  return static_cast<std::uint32_t>(status + data1 * 256 + data2 * 65536);
}

void MidiShortMsg(App& app, int status, int data1, int data2) {
  const auto packed = PackShortMsg(status, data1, data2);
  if (!packed) return;
  const int code = app.st.hMidiOut == 0 ? int{kMidiNotOpen} : app.midi.shortMessage(*packed);
  if (code == kMidiOk) {
    trackSounding(app, status, data1, data2);
    return;
  }
  if (app.port.sendFailureShown) return;
  app.port.sendFailureShown = true;
  MidiError(app, code);
}

void MidiError(App& app, int code) {
  MessageBoxRequest box;
  box.text = QString::fromStdString(app.midi.errorText(code));
  app.platform.messageBox(box);
}

}  // namespace fretlark
