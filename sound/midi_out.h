#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace fretlark {

class MidiBackend;
class Platform;

// The one MIDI output port: its backend, whether sound is on, its open handle,
// the notes sounding on it and how its failures are told.
struct MidiPortState {
  MidiPortState(MidiBackend& midi, Platform& platform) : midi(midi), platform(platform) {}
  MidiPortState(const MidiPortState&) = delete;
  MidiPortState& operator=(const MidiPortState&) = delete;

  MidiBackend& midi;
  // Failures come up in its message boxes.
  Platform& platform;
  // Tells the user that the stored port is missing and which device plays
  // instead (the main window shows it, without a box that stops the start-up).
  std::function<void(const QString& text)> tellFallback;

  // Note commands go out only while sound is on.
  bool soundOn = false;
  std::uint32_t handle = 0;  // 0: no port open
  std::uint32_t nextHandle = 0;
  // A closed or vanished port fails every send; the first failure is shown,
  // the rest stay quiet until the next open is attempted.
  bool sendFailureShown = false;
  // Notes sent on and not yet off on the open port (channel << 8 | note): a
  // port closed in the middle of a note gets its note-off first, so an
  // external synthesizer is never left with a hung note.
  std::vector<std::uint16_t> sounding;
  // The Devices list position of a stored port that was not there when the
  // stored device was opened (0: none); the built-in synthesizer played instead.
  std::int16_t missingPosition = 0;
  // Its name as it was listed when chosen; empty when the file does not say.
  QString missingName;
  // Whether this run has told the user of such a fallback already.
  bool fallbackTold = false;
};

// Closes any open port, then opens `device`. True when a port is open afterwards.
bool MidiOpen(MidiPortState& port, std::int16_t device);
void MidiClose(MidiPortState& port);
// Packs and sends one short message on the open port. Bytes outside MIDI's
// range are never sent.
void MidiShortMsg(MidiPortState& port, int status, int data1, int data2);
// status + data1 * 256 + data2 * 65536; nothing when a byte is out of range.
std::optional<std::uint32_t> PackShortMsg(int status, int data1, int data2);
// Shows the backend's text for `code` in an OK box.
void MidiError(MidiPortState& port, int code);

}  // namespace fretlark
