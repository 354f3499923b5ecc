#include "gui/app/windows_trainer_view.h"

#include "core/trainer/staff_notes.h"
#include "gui/artwork/artwork.h"
#include "gui/windowing/forms.h"
#include "gui/windowing/main_frame.h"
#include "gui/windows/fretboard/fretboard_window.h"
#include "gui/windows/score/score_window.h"
#include "gui/windows/staff/staff_window.h"
#include "gui/windows/stopwatch/stopwatch_window.h"

namespace fretlark {

void WindowsTrainerView::hideLedgerLines() {
  for (auto* line : forms_.get<Form1>().Line3) line->hide();
}

void WindowsTrainerView::showStaffNote(const StaffNoteEntry& entry) {
  Form1& staff = forms_.get<Form1>();
  for (int ledger : entry.ledgers) staff.Line3[ledger]->show();
  staff.Shape1->setTopTwips(entry.top);
  staff.Line2->setY2(entry.top + 100);
  staff.Line2->setY1(entry.top - 530);
}

void WindowsTrainerView::hideTryAgain() {
  forms_.get<Form1>().Label1->hide();
}

void WindowsTrainerView::showTryAgain() {
  if (Form1* staff = forms_.refer<Form1>()) staff->Label1->show();
}

void WindowsTrainerView::showLetterLabel() {
  forms_.get<Form1>().Label2->show();
}

void WindowsTrainerView::setLetter(const QString& letter, int top) {
  Form1& staff = forms_.get<Form1>();
  staff.Label2->setText(letter);
  staff.Label2->setTopTwips(top);
}

void WindowsTrainerView::openFretboard() {
  forms_.get<Form2>();
}

void WindowsTrainerView::closeFretboard() {
  forms_.unload<Form2>();
}

void WindowsTrainerView::showFretboard() {
  forms_.get<Form2>().setVisibleState(true);
}

bool WindowsTrainerView::fretboardVisible() {
  return forms_.get<Form2>().Visible();
}

void WindowsTrainerView::fretboardPlace(double& top, double& left) {
  const Form2& board = forms_.get<Form2>();
  top = board.Top();
  left = board.Left();
}

void WindowsTrainerView::placeFretboard(double top, double left) {
  Form2& board = forms_.get<Form2>();
  board.setTop(top);
  board.setLeft(left);
}

void WindowsTrainerView::setBoardPointer(CursorId cursor) {
  forms_.get<Form2>().setPointer(artwork::loadCursor(cursor));
}

void WindowsTrainerView::setBoardArrowPointer() {
  forms_.get<Form2>().setPointer(QCursor(Qt::ArrowCursor));
}

void WindowsTrainerView::uncoverCell(FretCell cell) {
  if (Form2* board = forms_.refer<Form2>()) board->Uncover(cell.fret, cell.row);
}

bool WindowsTrainerView::cellCovered(FretCell cell) {
  const Form2* board = forms_.loaded<Form2>();
  if (!board) return isNaturalCell(cell.fret, cell.row);
  const ShapeItem* marker = board->marker(cell.fret, cell.row);
  return marker != nullptr && !marker->isHidden();
}

void WindowsTrainerView::setCaption(const QString& caption) {
  frame_.setCaption(caption);
}

void WindowsTrainerView::stopStopwatch() {
  forms_.get<Form4>().Timer1->setEnabled(false);
}

void WindowsTrainerView::showScore(int wrong, int total, int right) {
  if (Form5* score = forms_.loaded<Form5>()) score->showCounts(wrong, total, right);
}

}  // namespace fretlark
