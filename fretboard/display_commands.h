#pragma once

namespace fretlark {

class App;

void ReshowFretboard(App& app);
void ApplyAccidentals(App& app);
void NoteNames_Click(App& app);
void GuessNoteFlat_Click(App& app);
void MajorNotes_Click(App& app);
void HideFretBoard_Click(App& app);

}  // namespace fretlark
