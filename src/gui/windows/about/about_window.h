#pragma once

#include "gui/windowing/child_form.h"

namespace fretlark {

class MainFrame;

// The About window: the program's title and a short description, as one picture.
class Form3 : public ChildForm {
  Q_OBJECT
 public:
  // `footer`: the version, the licence and where the program lives, one line.
  Form3(const MainFrame& frame, QString footer = QString());
  QString footer() const { return footer_; }
  void Form_Load() override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  const MainFrame& frame_;
  QPixmap picture_;
  QString footer_;
};

}  // namespace fretlark
