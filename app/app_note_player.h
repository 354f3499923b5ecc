#pragma once

#include "sound/note_player.h"

namespace fretlark {

class App;

// The studies' notes through the program's MIDI port: sent only while sound
// is on.
class AppNotePlayer : public NotePlayer {
 public:
  explicit AppNotePlayer(App& app) : app_(app) {}
  void noteOn(int channel, int note, int velocity) override;
  void noteOff(int channel, int note) override;
  void silence() override;

 private:
  App& app_;
};

}  // namespace fretlark
