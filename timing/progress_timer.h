#pragma once

#include "platform/child_form.h"

namespace fretlark {

// The progress timer (being built).
class Form4 : public ChildForm {
  Q_OBJECT
 public:
  explicit Form4(App& app);
};

void TimeTest_Click(App& app);
void TimeTest2_Click(App& app);

}  // namespace fretlark
