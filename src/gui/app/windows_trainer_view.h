#pragma once

#include "core/instrument/instrument.h"
#include "core/instrument/note_naming.h"

#include <cstdint>

#include "core/trainer/trainer_view.h"

namespace fretlark {

class Forms;
class MainFrame;

// The trainer's view over the program's windows.
class WindowsTrainerView : public TrainerView {
 public:
  // `instrument` is the trainer's, read when the board is closed.
  WindowsTrainerView(Forms& forms, MainFrame& frame, const Instrument& instrument)
      : forms_(forms), frame_(frame), instrument_(instrument) {}

  void hideLedgerLines() override;
  void showStaffNote(int entry) override;
  void hideTryAgain() override;
  void showTryAgain() override;
  void showLetterLabel() override;
  void setLetter(const QString& letter) override;
  void hideStaffNote() override;
  void offerTwelveNames(bool on) override;
  void showAskedString(const QString& stringName) override;

  void openFretboard() override;
  void closeFretboard() override;
  void showFretboard() override;
  bool fretboardVisible() override;
  void rememberFretboardPlace() override;
  void restoreFretboardPlace() override;
  void setBoardPlectrumPointer() override;
  void setBoardLetterPointer(QChar letter) override;
  void setBoardArrowPointer() override;
  void uncoverCell(FretCell cell) override;
  bool cellCovered(FretCell cell) override;
  void markPosition(std::optional<FretCell> cell) override;

  void setCaption(const QString& caption) override;
  void stopStopwatch() override;
  void showScore(int wrong, int total, int right) override;

  // The uncover study's letter cursor names its note so (German H, solfège
  // Do .. Si); English keeps the letter cursors.
  void setNoteNaming(NoteNaming naming) { naming_ = naming; }

 private:
  Forms& forms_;
  MainFrame& frame_;
  const Instrument& instrument_;
  NoteNaming naming_ = NoteNaming::English;
  // Where the fretboard stood when remembered, in whole twips (16-bit,
  // nearest, ties to even), so that it comes back there after closing.
  std::int16_t savedFretTop_ = 0;
  std::int16_t savedFretLeft_ = 0;
};

}  // namespace fretlark
