#pragma once

namespace fretlark {

// What a study needs of the MIDI port: its notes sounded and silenced. The
// port decides whether sound is on; a note sent while it is off goes nowhere.
class NotePlayer {
 public:
  virtual ~NotePlayer() = default;
  virtual void noteOn(int channel, int note, int velocity) = 0;
  virtual void noteOff(int channel, int note) = 0;
  // Every note still sounding stops (all sound off and all notes off on every
  // channel); nothing is sent while sound is off.
  virtual void silence() = 0;
};

}  // namespace fretlark
