#include "app/app_note_player.h"

#include "app/app.h"
#include "sound/midi_cmd.h"

namespace fretlark {

void AppNotePlayer::noteOn(int channel, int note, int velocity) {
  NoteOn(app_, channel, note, velocity);
}

void AppNotePlayer::noteOff(int channel, int note) {
  NoteOff(app_, channel, note);
}

void AppNotePlayer::silence() {
  if (app_.st.SoundOn) AllNotesOff(app_);
}

}  // namespace fretlark
