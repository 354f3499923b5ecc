#pragma once

#include "core/trainer/trainer_view.h"

namespace fretlark {

class Forms;
class MainFrame;

// The trainer's view over the program's windows.
class WindowsTrainerView : public TrainerView {
 public:
  WindowsTrainerView(Forms& forms, MainFrame& frame) : forms_(forms), frame_(frame) {}

  void hideLedgerLines() override;
  void showStaffNote(const StaffNoteEntry& entry) override;
  void hideTryAgain() override;
  void showTryAgain() override;
  void showLetterLabel() override;
  void setLetter(const QString& letter, int top) override;

  void openFretboard() override;
  void closeFretboard() override;
  void showFretboard() override;
  bool fretboardVisible() override;
  void fretboardPlace(double& top, double& left) override;
  void placeFretboard(double top, double left) override;
  void setBoardPointer(CursorId cursor) override;
  void setBoardArrowPointer() override;
  void uncoverCell(FretCell cell) override;
  bool cellCovered(FretCell cell) override;

  void setCaption(const QString& caption) override;
  void stopStopwatch() override;
  void showScore(int wrong, int total, int right) override;

 private:
  Forms& forms_;
  MainFrame& frame_;
};

}  // namespace fretlark
