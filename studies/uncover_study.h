#pragma once

namespace fretlark {

class App;

// "Uncover  Notes": uncover every natural position, letter by letter.
void UncoverMajorNotes_Click(App& app);
// One turn of the uncover study, or the end of its run.
void NextUncoverNote(App& app);

}  // namespace fretlark
