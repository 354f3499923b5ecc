#pragma once

#include <QString>

#include "core/instrument/fretboard_model.h"
#include "core/trainer/cursor_ids.h"

namespace fretlark {

struct StaffNoteEntry;

// What the trainer asks of the windows. The windows decide how it looks; a
// window that is closed opens where the trainer refers to it, as noted.
class TrainerView {
 public:
  virtual ~TrainerView() = default;

  // --- The staff window (opened when closed)
  virtual void hideLedgerLines() = 0;
  // The note head and stem at the entry's place, and its ledger lines.
  virtual void showStaffNote(const StaffNoteEntry& entry) = 0;
  virtual void hideTryAgain() = 0;
  // "Please Try Again"; stays closed while the program shuts down.
  virtual void showTryAgain() = 0;
  // The uncover study's letter beside the staff, at `top` (twips).
  virtual void showLetterLabel() = 0;
  virtual void setLetter(const QString& letter, int top) = 0;

  // --- The fretboard window
  virtual void openFretboard() = 0;   // opened when closed
  virtual void closeFretboard() = 0;  // its names and markers go with it
  // Opened when closed, and made visible.
  virtual void showFretboard() = 0;
  // Whether it is visible; opened when closed.
  virtual bool fretboardVisible() = 0;
  // Where it stands (twips) and, opened when closed, placed there.
  virtual void fretboardPlace(double& top, double& left) = 0;
  virtual void placeFretboard(double top, double left) = 0;
  virtual void setBoardPointer(CursorId cursor) = 0;
  virtual void setBoardArrowPointer() = 0;
  // The cell's marker goes and its name shows; stays closed while the
  // program shuts down.
  virtual void uncoverCell(FretCell cell) = 0;
  // Whether a natural cell's marker still covers it; a closed board opens
  // fresh, so then every one is covered. Never opens the board.
  virtual bool cellCovered(FretCell cell) = 0;

  // --- Elsewhere
  virtual void setCaption(const QString& caption) = 0;
  // The stopwatch stops (opened when closed, so the run's time shows).
  virtual void stopStopwatch() = 0;
  // The score window's boxes, when it is open.
  virtual void showScore(int wrong, int total, int right) = 0;
};

}  // namespace fretlark
