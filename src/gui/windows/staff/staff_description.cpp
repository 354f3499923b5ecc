/*
 * Keeps the staff widget's accessible description on the note head's place. The constructor
 * filters the head's events and describes it once; after that, each move, show or hide of the head
 * recomputes the text.
 */
#include "gui/windows/staff/staff_description.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include "gui/windowing/controls.h"
#include "gui/windows/staff/staff_place.h"

namespace fretlark {

StaffDescription::StaffDescription(QWidget* staff, ShapeItem* noteHead)
    : QObject(staff), staff_(staff), head_(noteHead) {
  head_->installEventFilter(this);
  describe();
}

bool StaffDescription::eventFilter(QObject* watched, QEvent* event) {
  // A head placed while the window is hidden reports its move when it shows.
  if (watched == head_ && (event->type() == QEvent::Move || event->type() == QEvent::Show ||
                           event->type() == QEvent::Hide))
    describe();
  return QObject::eventFilter(watched, event);
}

void StaffDescription::describe() {
  const std::optional<int> step = StaffStepOfHeadTop(head_->topTwips());
  // A hidden head, or one at no step of the staff, reads as "No note".
  const QString text =
      step && !head_->isHidden()
          ? QCoreApplication::translate("StaffPlace", "Note %1").arg(StaffPlaceText(*step))
          : QCoreApplication::translate("StaffPlace", "No note");
  // Only a different text is set, so a head that stays at its step changes nothing.
  if (staff_->accessibleDescription() != text) staff_->setAccessibleDescription(text);
}

}  // namespace fretlark
