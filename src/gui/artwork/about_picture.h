#pragma once
#include <QPixmap>
#include <QString>
namespace fretlark::artwork {
// About window picture, 401 x 372 logical pixels: the program's title "Fretlark" and a short
// text describing the main screen, the Guess Notes and Uncover Notes studies and the progress
// timer.
QPixmap aboutPicture(qreal devicePixelRatio = 1.0);
// The About picture's words as plain text, for screen readers.
QString aboutText();
}  // namespace fretlark::artwork
