#pragma once

#include "core/trainer/note_player.h"

namespace fretlark {

class Application;
class Listener;
class MidiPort;

// The trainer's note player: the port sounds each note, and the listener
// hears of it, so that the microphone does not take the program's own note
// for an answer. A note the port does not sound (sound off, no device) is
// not told: the guitarist may play that very pitch at once.
class ListenedNotePlayer : public NotePlayer {
 public:
  ListenedNotePlayer(MidiPort& port, Listener& listener) : port_(port), listener_(listener) {}

  void noteOn(int channel, int note, int velocity) override;
  void noteOff(int channel, int note) override;
  void silence() override;

 private:
  MidiPort& port_;
  Listener& listener_;
  bool told_ = false;
};

// Every note the listener takes answers the studies, as a click would; none
// while a message box waits for its answer.
void connectPlayedAnswers(Application& app);

// Listening starts as the settings file left it. A stored device that is not
// there is told once and listening stays off; the file keeps the choice, so
// it listens again once the device is back at a later start.
void startStoredListening(Application& app);

}  // namespace fretlark
