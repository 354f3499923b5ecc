#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/listening/played_note.h"

namespace fretlark {

// The note a MIDI message plays: a note-on with a velocity above 0, or
// nothing. In per-string mode (`strings` above 0, the instrument's string
// count) a MIDI guitar sends each string on its own channel, string 1 (the
// top of the board, high E on a guitar) on channel 1 down to the lowest on
// channel `strings` (the usual guitar-synthesizer layout), which gives the
// fretboard row (0 .. strings - 1); other channels carry no string.
std::optional<PlayedNote> playedNoteOfMessage(const std::uint8_t* bytes, std::size_t size,
                                              int strings,
                                              std::chrono::steady_clock::time_point when);

// The system's MIDI input sources: the output ports of the ALSA sequencer
// (through RtMidi) and of a running JACK server (through a JACK client of our
// own, which survives its server stopping). A system that does not answer
// contributes none; no JACK server is started.
//
// Messages arrive on a thread of the MIDI system, in the handler given to
// open(); every other call belongs to the UI thread. A source that goes away,
// or its JACK server stopping, is found by poll() and reported there once.
class MidiInput {
 public:
  using MessageHandler = std::function<void(const std::uint8_t* bytes, std::size_t size)>;

  MidiInput();
  ~MidiInput();
  MidiInput(const MidiInput&) = delete;
  MidiInput& operator=(const MidiInput&) = delete;

  // The sources' names, listed afresh: ALSA ports as RtMidi names them, then
  // JACK ports as "client:port".
  std::vector<std::string> ports();

  // Listens to the source called `name` (closing the one open before). False
  // with errorText() when it is not there or refuses.
  bool open(const std::string& name, MessageHandler onMessage);
  void close();
  bool isOpen() const;
  std::string openName() const;

  // When the open source went away or its server stopped, the text saying so,
  // once; the source is closed by then.
  std::optional<std::string> poll();

  std::string errorText() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fretlark
