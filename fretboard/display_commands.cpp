#include "fretboard/display_commands.h"

namespace fretlark {

void ReshowFretboard(App&) {}
void ApplyAccidentals(App&) {}
void NoteNames_Click(App&) {}
void GuessNoteFlat_Click(App&) {}
void MajorNotes_Click(App&) {}
void HideFretBoard_Click(App&) {}

}  // namespace fretlark
