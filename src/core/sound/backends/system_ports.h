#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fretlark {

// The system's MIDI output ports (devices 0 .. n-1): the ports of the ALSA
// sequencer (through RtMidi), then the MIDI inputs of a running JACK server
// (through a JACK client of our own, which survives its server stopping). A
// system that does not answer (no sequencer on a headless machine, no JACK
// server) contributes no ports; nothing is printed and no JACK server is
// started.
//
// No RtMidi error leaves this class: every failure is a result code with a
// detail for the error box.
class SystemPorts {
 public:
  SystemPorts();
  ~SystemPorts();
  SystemPorts(const SystemPorts&) = delete;
  SystemPorts& operator=(const SystemPorts&) = delete;

  // Lists the ports afresh and returns how many there are. The numbers stay
  // as listed until the next refresh, whatever comes and goes meanwhile.
  int refresh();
  int count() const;
  // kMidiOk, or kMidiBadDevice for a number outside the list.
  int name(int index, std::string& name) const;

  // Opens the port listed under `index` (lists first when nothing was listed
  // yet). kMidiOk, kMidiBadDevice or kMidiOpenFailed. Closes an open port first.
  int open(int index);
  void close();
  bool isOpen() const;
  // The name of the open port; empty when closed.
  std::string openName() const;

  // Sends one complete message. kMidiNotOpen when closed; kMidiSendFailed when
  // the port went away (it is connected again if it comes back), refused, or
  // its JACK server stopped (until the port is opened again). Never waits.
  int send(const std::uint8_t* bytes, std::size_t size);

  std::string errorDetail() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fretlark
