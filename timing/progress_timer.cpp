/*
 * Builds the frameless progress-timer window at a fixed size; both click handlers do nothing.
 */
#include "timing/progress_timer.h"

namespace fretlark {

Form4::Form4(App& app) : ChildForm(app, QString(), Frame::None, 1965, 1365) {}

void TimeTest_Click(App&) {}
void TimeTest2_Click(App&) {}

}  // namespace fretlark
