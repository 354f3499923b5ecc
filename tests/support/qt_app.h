#pragma once

#include <QApplication>

namespace fretlark::testing {

// The QApplication every test needs; made once, on the offscreen platform,
// with the program's font substitutions.
QApplication& qtApp();

}  // namespace fretlark::testing
