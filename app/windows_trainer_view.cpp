/*
 * Carries out the trainer's display requests on the program's windows: the staff note, ledger
 * lines and labels, the fretboard's place, pointer and cells, the caption, the stopwatch and the
 * score. Each call looks its window up in the form registry when it runs. get<> is used where the
 * window must exist. refer<> and loaded<> give a pointer, and the call does nothing when it is
 * null.
 */
#include "app/windows_trainer_view.h"

#include "app/app.h"
#include "app/mdi_form.h"
#include "fretboard/fretboard_window.h"
#include "resources/artwork.h"
#include "studies/staff_window.h"
#include "timing/progress_timer.h"
#include "timing/score_window.h"
#include "trainer/staff_notes.h"

namespace fretlark {

void WindowsTrainerView::hideLedgerLines() {
  // Hides every ledger line; showStaffNote shows only the ledgers an entry lists, as indices into
  // Line3.
  for (auto* line : app_.forms.get<Form1>().Line3) line->hide();
}

void WindowsTrainerView::showStaffNote(const StaffNoteEntry& entry) {
  Form1& staff = app_.forms.get<Form1>();
  for (int ledger : entry.ledgers) staff.Line3[ledger]->show();
  staff.Shape1->setTopTwips(entry.top);
  // The stem runs from 530 above the note's top to 100 below it, so a top of 1200 gives Y1 670 and
  // Y2 1300.
  staff.Line2->setY2(entry.top + 100);
  staff.Line2->setY1(entry.top - 530);
}

void WindowsTrainerView::hideTryAgain() {
  app_.forms.get<Form1>().Label1->hide();
}

void WindowsTrainerView::showTryAgain() {
  // The label shows only when the staff window can be referred to; otherwise nothing happens.
  if (Form1* staff = app_.forms.refer<Form1>()) staff->Label1->show();
}

void WindowsTrainerView::showLetterLabel() {
  app_.forms.get<Form1>().Label2->show();
}

void WindowsTrainerView::setLetter(const QString& letter, int top) {
  Form1& staff = app_.forms.get<Form1>();
  staff.Label2->setText(letter);
  staff.Label2->setTopTwips(top);
}

void WindowsTrainerView::openFretboard() {
  app_.forms.get<Form2>();
}

void WindowsTrainerView::closeFretboard() {
  app_.forms.unload<Form2>();
}

void WindowsTrainerView::showFretboard() {
  app_.forms.get<Form2>().setVisibleState(true);
}

bool WindowsTrainerView::fretboardVisible() {
  return app_.forms.get<Form2>().Visible();
}

void WindowsTrainerView::fretboardPlace(double& top, double& left) {
  const Form2& board = app_.forms.get<Form2>();
  top = board.Top();
  left = board.Left();
}

void WindowsTrainerView::placeFretboard(double top, double left) {
  Form2& board = app_.forms.get<Form2>();
  board.setTop(top);
  board.setLeft(left);
}

void WindowsTrainerView::setBoardPointer(CursorId cursor) {
  app_.forms.get<Form2>().setPointer(artwork::loadCursor(cursor));
}

void WindowsTrainerView::setBoardArrowPointer() {
  app_.forms.get<Form2>().setPointer(QCursor(Qt::ArrowCursor));
}

void WindowsTrainerView::uncoverCell(FretCell cell) {
  if (Form2* board = app_.forms.refer<Form2>()) board->Uncover(cell.fret, cell.row);
}

void WindowsTrainerView::setCaption(const QString& caption) {
  app_.mdi->setCaption(caption);
}

void WindowsTrainerView::stopStopwatch() {
  app_.forms.get<Form4>().Timer1->setEnabled(false);
}

void WindowsTrainerView::showScore(int wrong, int total, int right) {
  // The counts reach the score window only when it is already loaded.
  if (Form5* score = app_.forms.loaded<Form5>()) score->showCounts(wrong, total, right);
}

}  // namespace fretlark
