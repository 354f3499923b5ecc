#pragma once

#include "platform/pause.h"

namespace fretlark {

class App;

// Closes the fretboard (opening it first if it is not open), waits the re-show
// pause with events flowing, and shows it again freshly loaded; `then` follows.
void ReshowFretboard(App& app, AfterPause then = {});
// Names the 30 accidental positions as sharps or as flats, after SharpsMode.
void ApplyAccidentals(App& app);
// The "Fret Board" menu's display commands.
void NoteNames_Click(App& app);      // every note name, accidentals as sharps
void GuessNoteFlat_Click(App& app);  // every note name, accidentals as flats
void MajorNotes_Click(App& app);     // the natural notes only
void HideFretBoard_Click(App& app);  // closes the fretboard

}  // namespace fretlark
