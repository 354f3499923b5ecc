#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace fretlark {

// The one program-wide record through which every window and module shares
// its state. One instance, owned by the application; nothing in it is saved
// (choices that outlive a run go to the settings file).
struct StudyState {
  // Start-up and settings
  QString AppPath;           // directory the program was started from
  bool StartupDone = false;  // while false, NewStaffNote shows its note silently

  // Fretboard display
  bool SharpsMode = false;

  // Staff note study
  QString StaffNote;  // letter "C" .. "B" of the note on the staff
  std::int16_t StaffTop = 0;
  std::int16_t LastStaffTop = 0;
  std::int16_t StaffPick = 0;
  std::int16_t StaffMidiNote = 0;
  QString AnswerLetter;

  // Fretboard clicks; the uncover study also keeps its drawn staff-note number here
  QString ClickedNote;

  // Study modes
  bool GuessNotesMode = false;
  bool UncoverMode = false;

  // Uncover study
  std::array<std::array<std::int16_t, 6>, 7> LetterStaffNotes{};
  std::int16_t LetterPick = 0;
  float TargetCursor = 0;
  float LastTargetCursor = 0;
  std::int16_t PickCount = 0;
  std::int16_t UncoverTurn = 0;
  std::array<float, 7> LetterFound{};
  std::int16_t SavedFretTop = 0;
  std::int16_t SavedFretLeft = 0;

  // Shared start of the pause in progress (seconds since midnight)
  float PauseStart = 0;
};

}  // namespace fretlark
