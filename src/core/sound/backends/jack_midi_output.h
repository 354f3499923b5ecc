#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fretlark {

// The program's own JACK client: lists the MIDI inputs of the running JACK
// server and sends to one of them through an output port of its own.
//
// A JACK server can stop under an open port. libjack then deletes every client
// of the process that is still open at the next jack_client_open, anyone's, so
// a client whose server went away must be closed before another one opens, and
// never touched after that. Hence while a port is open its client is the only
// one this class keeps, the listing goes through it, and a client whose server
// stopped is closed at the first call that notices. A send never waits: a
// message that finds no room (a server that stopped taking them) fails.
//
// Every call belongs to the UI thread; results are the kMidi codes.
class JackMidiOutput {
 public:
  JackMidiOutput();
  ~JackMidiOutput();
  JackMidiOutput(const JackMidiOutput&) = delete;
  JackMidiOutput& operator=(const JackMidiOutput&) = delete;

  // The MIDI input ports ("client:port") of the running server, in the
  // server's order; none without a server.
  std::vector<std::string> inputs();

  // Opens a client with an output port connected to `destination` (closing
  // the one open before). kMidiOk or kMidiOpenFailed.
  int open(const std::string& destination);
  // Lets the messages already sent go out, then closes the client.
  void close();
  bool isOpen() const;

  // Sends one channel message of 1 to 3 bytes. kMidiNotOpen when closed,
  // kMidiBadData for another size, kMidiSendFailed when the destination or
  // the server went away or the server takes no more messages. A destination
  // that comes back is connected again.
  int send(const std::uint8_t* bytes, std::size_t size);

  std::string errorDetail() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fretlark
