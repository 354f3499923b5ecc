/*
 * Implements the recording MIDI backend: opens, closes and sends go into one call log, the open
 * device is held in an optional, and sent() filters the log back to the packed messages in order.
 */
#include "testing/recording_backend.h"

namespace fretlark {

// Device -1 is valid and reads names[0], so indices are shifted by one; four names give devices -1
// to 2.
int RecordingBackend::deviceName(int device, std::string& name) {
  if (device < -1 || device >= deviceCount()) return kMidiBadDevice;
  name = names.at(static_cast<size_t>(device + 1));
  return kMidiOk;
}

int RecordingBackend::open(int device) {
  // Logged before any check, so failed and out-of-range opens still show in calls().
  calls_.push_back({Call::Open, device, 0});
  // A forced failure returns before the range check and leaves any open device as it was.
  if (failOpen) return failOpen;
  if (device < -1 || device >= deviceCount()) return kMidiBadDevice;
  openDevice_ = device;
  return kMidiOk;
}

int RecordingBackend::close() {
  // -2 marks a close with nothing open; the device is reset even when failClose reports an error.
  calls_.push_back({Call::Close, openDevice_.value_or(-2), 0});
  openDevice_.reset();
  return failClose;
}

int RecordingBackend::shortMessage(std::uint32_t packed) {
  // A send with nothing open is refused without being logged.
  if (!openDevice_) return kMidiNotOpen;
  calls_.push_back({Call::Send, *openDevice_, packed});
  return failSend;
}

std::string RecordingBackend::errorText(int code) {
  switch (code) {
    case kMidiNotOpen:
      return "No MIDI device is open.";
    case kMidiBadDevice:
      return "There is no such MIDI device.";
    default:
      return "The MIDI device could not be opened: error " + std::to_string(code) + ".";
  }
}

std::vector<std::uint32_t> RecordingBackend::sent() const {
  std::vector<std::uint32_t> out;
  for (const Call& call : calls_)
    if (call.kind == Call::Send) out.push_back(call.message);
  return out;
}

}  // namespace fretlark
