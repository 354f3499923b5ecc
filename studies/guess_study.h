#pragma once

namespace fretlark {

class App;

// "Guess Notes": find the staff note's letter on the fretboard.
void GuessFretPostion_Click(App& app);
// The study's start once the fretboard is shown again.
void GuessStart(App& app);

}  // namespace fretlark
