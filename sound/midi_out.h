#pragma once

#include <QListWidget>
#include <cstdint>
#include <optional>

namespace fretlark {

class App;

// Role of a Devices list entry's item data: the device number (-1 is the
// built-in synthesizer, the default device).
inline constexpr int kDeviceNumberRole = Qt::UserRole;
// The device number of the entry that marks a stored port as missing.
inline constexpr int kMissingDevice = -2;

// Fills the list with the default device and then the system's output ports,
// each entry carrying its device number.
void ListMidiDevices(App& app, QListWidget& list);
// Closes any open port, then opens `device`. True when a port is open afterwards.
bool MidiOpen(App& app, std::int16_t device);
void MidiClose(App& app);
// Packs and sends one short message on the open port. Bytes outside MIDI's
// range are never sent.
void MidiShortMsg(App& app, int status, int data1, int data2);
// status + data1 * 256 + data2 * 65536; nothing when a byte is out of range.
std::optional<std::uint32_t> PackShortMsg(int status, int data1, int data2);
// Shows the backend's text for `code` in an OK box.
void MidiError(App& app, int code);

}  // namespace fretlark
