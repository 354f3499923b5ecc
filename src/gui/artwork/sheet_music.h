#pragma once
#include <QImage>
#include <QPixmap>
namespace fretlark::artwork {
// Main window background: a page of guitar sheet music, 692 x 413 logical pixels.
QPixmap sheetMusicPicture(qreal devicePixelRatio = 1.0);
// The same picture as an image, drawn on any thread.
QImage sheetMusicImage(qreal devicePixelRatio = 1.0);
}  // namespace fretlark::artwork
