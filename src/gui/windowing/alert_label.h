#pragma once

#include "gui/windowing/controls.h"

namespace fretlark {

// A label that a screen reader reads out as an alert whenever the program
// shows it, also when it already shows: a second wrong answer is news too.
class AlertLabel : public TwipsLabel {
 public:
  AlertLabel(QWidget* parent, const QString& caption, double left, double top, double width,
             double height);
  void setVisible(bool visible) override;
};

}  // namespace fretlark
