#pragma once

#include "platform/child_form.h"

namespace fretlark {

// The score window (being built).
class Form5 : public ChildForm {
  Q_OBJECT
 public:
  explicit Form5(App& app);
};

// Every judged answer (answer button, fretboard press on a cell, note label)
// reports here; a run started with either "Start" counts it.
void CountAnswer(App& app, bool right);

}  // namespace fretlark
