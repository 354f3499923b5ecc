/*
 * Builds the titled, frameless score window at a fixed size; CountAnswer ignores every answer it
 * is given.
 */
#include "timing/score_window.h"

namespace fretlark {

Form5::Form5(App& app)
    : ChildForm(app, QStringLiteral("Score Your Knowledge"), Frame::None, 2655, 3660) {}

}  // namespace fretlark

namespace fretlark {

void CountAnswer(App&, bool) {}

}  // namespace fretlark
