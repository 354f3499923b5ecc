/*
 * Carries each trainer request to the window that shows it: the staff form for notes, letters and
 * try-again, the fretboard form for cells, pointers and its place, the stopwatch and score forms,
 * and the main frame's caption. Methods using get<> take the form as a reference, while those
 * using refer<> or loaded<> take a pointer and do nothing when it is null. The fretboard's place
 * is held here between rememberFretboardPlace and restoreFretboardPlace, and the naming set by
 * setNoteNaming chooses the uncover study's pointer.
 */
#include "gui/app/windows_trainer_view.h"

#include <QMdiSubWindow>

#include "core/platform/numbers.h"
#include "gui/artwork/cursors.h"
#include "gui/windowing/forms.h"
#include "gui/windowing/main_frame.h"
#include "gui/windows/fretboard/fretboard_window.h"
#include "gui/windows/score/score_window.h"
#include "gui/windows/staff/staff_window.h"
#include "gui/windows/stopwatch/stopwatch_window.h"

namespace fretlark {

void WindowsTrainerView::hideLedgerLines() {
  forms_.get<Form1>().hideLedgerLines();
}

void WindowsTrainerView::showStaffNote(int entry) {
  forms_.get<Form1>().showNote(entry);
}

void WindowsTrainerView::hideTryAgain() {
  forms_.get<Form1>().hideTryAgain();
}

void WindowsTrainerView::showTryAgain() {
  // Through refer<>, a missing staff window skips the call instead of requiring one.
  if (Form1* staff = forms_.refer<Form1>()) staff->showTryAgain();
}

void WindowsTrainerView::showLetterLabel() {
  forms_.get<Form1>().showLetter();
}

void WindowsTrainerView::setLetter(const QString& letter) {
  forms_.get<Form1>().setLetter(letter);
}

void WindowsTrainerView::hideStaffNote() {
  forms_.get<Form1>().hideNote();
}

void WindowsTrainerView::offerTwelveNames(bool on) {
  Form1& staff = forms_.get<Form1>();
  staff.offerTwelveNames(on);
  // The score window stands over the staff's left end, where the first
  // buttons are: the staff comes to the front to be answered.
  if (on && staff.subWindow()) staff.subWindow()->raise();
  // An open board makes room for the buttons, or takes it back.
  if (Form2* board = forms_.loaded<Form2>()) {
    // The full height leaves room for the twelve name buttons and the short height gives it back;
    // the board is then moved so it stays just below the staff.
    staff.setHeight(on ? Form1::kFullHeight : Form1::kShortHeight);
    board->placeBelowStaff(staff);
  }
}

void WindowsTrainerView::showAskedString(const QString& stringName) {
  if (Form1* staff = forms_.refer<Form1>()) staff->showAskedString(stringName);
}

void WindowsTrainerView::openFretboard() {
  // The returned form is unused: only the call to get<> matters here.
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

void WindowsTrainerView::rememberFretboardPlace() {
  const Form2& board = forms_.get<Form2>();
  // Example: a Top of 1234.5 twips is stored as 1234 and 1235.5 as 1236, by the header's rounding
  // rule.
  savedFretTop_ = toInt16(board.Top());
  savedFretLeft_ = toInt16(board.Left());
}

void WindowsTrainerView::restoreFretboardPlace() {
  Form2& board = forms_.get<Form2>();
  board.setTop(savedFretTop_);
  board.setLeft(savedFretLeft_);
}

void WindowsTrainerView::setBoardPlectrumPointer() {
  forms_.get<Form2>().setPointer(artwork::loadCursor(artwork::CursorId::Plectrum));
}

void WindowsTrainerView::setBoardLetterPointer(QChar letter) {
  const QString name = namedNote(naming_, QString(letter));
  // A name that differs from the letter, such as German H for B, gets a cursor drawn from that
  // name; an unchanged name falls through to the built-in letter cursors.
  if (name != QString(letter)) {
    forms_.get<Form2>().setPointer(artwork::noteNameCursor(name));
    return;
  }
  // Letters count from A: 'A' gives index 0, 'C' gives 2 and 'G' gives 6, so a letter from A to G
  // is expected.
  const int index = letter.toLatin1() - 'A';
  forms_.get<Form2>().setPointer(artwork::loadCursor(artwork::letterCursorId(index)));
}

void WindowsTrainerView::setBoardArrowPointer() {
  forms_.get<Form2>().setPointer(QCursor(Qt::ArrowCursor));
}

void WindowsTrainerView::uncoverCell(FretCell cell) {
  if (Form2* board = forms_.refer<Form2>()) board->uncover(cell.fret, cell.row);
}

bool WindowsTrainerView::cellCovered(FretCell cell) {
  const Form2* board = forms_.loaded<Form2>();
  // With no board loaded the answer comes from the instrument: a natural cell counts as covered.
  if (!board) return instrument_.isNatural(cell);
  const ShapeItem* marker = board->marker(cell.fret, cell.row);
  // Covered means a marker exists at that fret and row and is not hidden; a cell with no marker
  // counts as uncovered.
  return marker != nullptr && !marker->isHidden();
}

void WindowsTrainerView::markPosition(std::optional<FretCell> cell) {
  // A cell to mark goes through get<>, while clearing the mark only touches a board that is
  // already loaded.
  if (cell)
    forms_.get<Form2>().markPosition(cell);
  else if (Form2* board = forms_.loaded<Form2>())
    board->markPosition(std::nullopt);
}

void WindowsTrainerView::setCaption(const QString& caption) {
  frame_.setCaption(caption);
}

void WindowsTrainerView::stopStopwatch() {
  forms_.get<Form4>().Timer1->setEnabled(false);
}

void WindowsTrainerView::showScore(int wrong, int total, int right) {
  // The counts are dropped when no score window is loaded.
  if (Form5* score = forms_.loaded<Form5>()) score->showCounts(wrong, total, right);
}

}  // namespace fretlark
