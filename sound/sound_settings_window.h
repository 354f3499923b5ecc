#pragma once

#include "platform/child_form.h"

namespace fretlark {

// The sound settings window (being built).
class main : public ChildForm {
  Q_OBJECT
 public:
  explicit main(App& app);
};

void SelectDevice_Click(App& app);
void SelectInstrument_Click(App& app);

}  // namespace fretlark
