#pragma once

#include "sound/note_player.h"

namespace fretlark {

struct MidiPortState;

// The studies' notes through the program's MIDI port: sent only while sound
// is on.
class AppNotePlayer : public NotePlayer {
 public:
  explicit AppNotePlayer(MidiPortState& port) : port_(port) {}
  void noteOn(int channel, int note, int velocity) override;
  void noteOff(int channel, int note) override;
  void silence() override;

 private:
  MidiPortState& port_;
};

}  // namespace fretlark
