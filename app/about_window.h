#pragma once

#include "platform/child_form.h"

namespace fretlark {

// The About window: the program's title and a short description, as one picture.
class Form3 : public ChildForm {
  Q_OBJECT
 public:
  explicit Form3(App& app);
  void Form_Load() override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QPixmap picture_;
};

}  // namespace fretlark
