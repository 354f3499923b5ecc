#pragma once

#include <QString>
#include <optional>

#include "core/instrument/fretboard_model.h"

namespace fretlark {

// What the trainer asks of the windows. The windows decide how it looks; a
// window that is closed opens where the trainer refers to it, as noted.
class TrainerView {
 public:
  virtual ~TrainerView() = default;

  // --- The staff window (opened when closed)
  virtual void hideLedgerLines() = 0;
  // The note head and stem at the place of staff entry 1..21, and the entry's
  // ledger lines.
  virtual void showStaffNote(int entry) = 0;
  virtual void hideTryAgain() = 0;
  // "Please Try Again"; stays closed while the program shuts down.
  virtual void showTryAgain() = 0;
  // The uncover study's letter beside the staff, next to the note head shown.
  virtual void showLetterLabel() = 0;
  virtual void setLetter(const QString& letter) = 0;
  // No note on the staff (head, stem and ledger lines hidden) until the next
  // showStaffNote.
  virtual void hideStaffNote() = 0;
  // The answer buttons offer all twelve names, and stay in view with the
  // fretboard open; otherwise the seven letters, cut off by an open board.
  virtual void offerTwelveNames(bool on) = 0;
  // "on the G string" with the staff note, or nothing for an empty name.
  virtual void showAskedString(const QString& stringName) = 0;

  // --- The fretboard window
  virtual void openFretboard() = 0;   // opened when closed
  virtual void closeFretboard() = 0;  // its names and markers go with it
  // Opened when closed, and made visible.
  virtual void showFretboard() = 0;
  // Whether it is visible; opened when closed.
  virtual bool fretboardVisible() = 0;
  // Remembers where it stands, and puts it back there later; both open it
  // when closed. The place outlives the board's closes.
  virtual void rememberFretboardPlace() = 0;
  virtual void restoreFretboardPlace() = 0;
  // The pointer over the board: the plectrum of Guess Notes, a letter A..G
  // of Uncover Notes, or the arrow.
  virtual void setBoardPlectrumPointer() = 0;
  virtual void setBoardLetterPointer(QChar letter) = 0;
  virtual void setBoardArrowPointer() = 0;
  // The cell's marker goes and its name shows; stays closed while the
  // program shuts down.
  virtual void uncoverCell(FretCell cell) = 0;
  // Whether a natural cell's marker still covers it; a closed board opens
  // fresh, so then every one is covered. Never opens the board.
  virtual bool cellCovered(FretCell cell) = 0;
  // The one position a question is about, marked on the board (opened when
  // closed) for the eye and the screen reader; nothing clears the mark.
  virtual void markPosition(std::optional<FretCell> cell) = 0;

  // --- Elsewhere
  virtual void setCaption(const QString& caption) = 0;
  // The stopwatch stops (opened when closed, so the run's time shows).
  virtual void stopStopwatch() = 0;
  // The score window's boxes, when it is open.
  virtual void showScore(int wrong, int total, int right) = 0;
};

}  // namespace fretlark
