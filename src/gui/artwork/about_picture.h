#pragma once
#include <QPixmap>
#include <QString>
namespace fretlark::artwork {
// About window picture, 401 x 372 logical pixels: the program's title "Fretlark" and a short
// text describing the main screen, the Guess Notes and Uncover Notes studies and the progress
// timer.
// A footer (the version, the licence) takes a small line along its bottom.
QPixmap aboutPicture(qreal devicePixelRatio = 1.0, const QString& footer = QString());
// The About picture's words as plain text, for screen readers.
QString aboutText();
}  // namespace fretlark::artwork
