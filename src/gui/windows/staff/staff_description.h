#pragma once

#include <QObject>

class QWidget;

namespace fretlark {

class ShapeItem;

// Keeps the staff window's accessible description on the note head's place
// ("Note on the fourth line"): it follows the head wherever it moves, and
// every change reaches a screen reader as a description-changed event, which
// Qt's AT-SPI bridge passes on as object:property-change:accessible-description.
class StaffDescription : public QObject {
 public:
  StaffDescription(QWidget* staff, ShapeItem* noteHead);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void describe();
  QWidget* staff_;
  ShapeItem* head_;
};

}  // namespace fretlark
