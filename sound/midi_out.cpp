#include "sound/midi_out.h"

#include "platform/platform.h"
#include "sound/midi_backend.h"

namespace fretlark {

namespace {

// Keeps track of which notes the open port is sounding.
void trackSounding(MidiPortState& port, int status, int data1, int data2) {
  auto& sounding = port.sounding;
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

void MidiClose(MidiPortState& port) {
  if (port.handle == 0) return;
  // A note still sounding ends before its port goes.
  for (std::uint16_t key : port.sounding)
    port.midi.shortMessage(*PackShortMsg(0x90 | key >> 8, key & 0x7F, 0));
  port.sounding.clear();
  const int code = port.midi.close();
  // The handle is forgotten whether or not the close succeeded.
  port.handle = 0;
  if (code != kMidiOk) MidiError(port, code);
}

bool MidiOpen(MidiPortState& port, std::int16_t device) {
  MidiClose(port);
  port.sendFailureShown = false;
  port.sounding.clear();
  const int code = port.midi.open(device);
  if (code != kMidiOk) {
    // The failed open is the fault shown; the sends that follow on the closed
    // port stay quiet.
    port.sendFailureShown = true;
    MidiError(port, code);
  } else {
    port.handle = ++port.nextHandle == 0 ? ++port.nextHandle : port.nextHandle;
  }
  return port.handle != 0;
}

std::optional<std::uint32_t> PackShortMsg(int status, int data1, int data2) {
  if (status < 0x80 || status > 0xFF || data1 < 0 || data1 > 127 || data2 < 0 || data2 > 127)
    return std::nullopt;
  return static_cast<std::uint32_t>(status + data1 * 256 + data2 * 65536);
}

void MidiShortMsg(MidiPortState& port, int status, int data1, int data2) {
  const auto packed = PackShortMsg(status, data1, data2);
  if (!packed) return;
  const int code = port.handle == 0 ? int{kMidiNotOpen} : port.midi.shortMessage(*packed);
  if (code == kMidiOk) {
    trackSounding(port, status, data1, data2);
    return;
  }
  if (port.sendFailureShown) return;
  port.sendFailureShown = true;
  MidiError(port, code);
}

void MidiError(MidiPortState& port, int code) {
  MessageBoxRequest box;
  box.text = QString::fromStdString(port.midi.errorText(code));
  port.platform.messageBox(box);
}

}  // namespace fretlark
