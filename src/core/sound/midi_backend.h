#pragma once

#include <cstdint>
#include <string>

namespace fretlark {

// The platform's MIDI output functions. Device -1 is the default device (the
// built-in synthesizer); 0 .. deviceCount()-1 are the system's output ports.
// Every call answers 0 for success or one of the error codes below.
class MidiBackend {
 public:
  virtual ~MidiBackend() = default;
  virtual int deviceCount() = 0;
  virtual int deviceName(int device, std::string& name) = 0;
  virtual int open(int device) = 0;
  virtual int close() = 0;
  // Sends one packed short message (status | data1 << 8 | data2 << 16).
  // Answers kMidiNotOpen when no port is open.
  virtual int shortMessage(std::uint32_t packed) = 0;
  virtual std::string errorText(int code) = 0;
  // A note is likely soon (the user is at the program): a backend whose
  // output sleeps between notes gets it ready. Must not wait on anything.
  virtual void prepare() {}
};

// Error codes shared by every backend, so that the port reports them alike
// (a MidiPortError with the backend's errorText, worded for a guitarist)
// whatever sits behind the seam.
enum MidiResult : int {
  kMidiOk = 0,
  kMidiBadDevice = 2,   // no such device number
  kMidiNotOpen = 5,     // nothing is open (the invalid-handle answer)
  kMidiOpenFailed = 6,  // the device exists but could not be opened
  kMidiSendFailed = 7,  // the port went away or refused the message
  kMidiCloseFailed = 8,
  kMidiNoSoundFont = 9,     // built-in synthesizer: no General MIDI SoundFont installed
  kMidiNoAudioOutput = 10,  // built-in synthesizer: no audio output could be started
  kMidiBadData = 11,        // a data byte outside 0..127 was refused
};

}  // namespace fretlark
