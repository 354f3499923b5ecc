/*
 * Passes the studies' note-on and note-off straight to the port's MIDI commands, and silences the
 * port only when sound is on.
 */
#include "app/app_note_player.h"

#include "sound/midi_cmd.h"
#include "sound/midi_out.h"

namespace fretlark {

void AppNotePlayer::noteOn(int channel, int note, int velocity) {
  NoteOn(port_, channel, note, velocity);
}

void AppNotePlayer::noteOff(int channel, int note) {
  NoteOff(port_, channel, note);
}

void AppNotePlayer::silence() {
  if (port_.soundOn) AllNotesOff(port_);
}

}  // namespace fretlark
