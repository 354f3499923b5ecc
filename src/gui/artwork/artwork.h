#pragma once
#include <QCursor>
#include <QPixmap>

#include "gui/artwork/cursor_ids.h"
class QPainter;
class QRectF;
namespace fretlark::artwork {
// The cursors by their resource numbers: the letters A..G as a blue capital in a white disc,
// and a red plectrum with a grey shadow and a small white and blue highlight.
using fretlark::CursorId;
using fretlark::kLetterCursorCount;
using fretlark::letterCursorId;
// 32 x 32 logical pixels with the hot spots below; drawn at the screen's device
// pixel ratio so they stay crisp on high-density screens. Unknown ids give the arrow.
QCursor loadCursor(CursorId id);
QPoint cursorHotSpot(CursorId id);  // in logical pixels
QImage cursorImage(CursorId id,
                   qreal devicePixelRatio = 1.0);  // for tests and the cursor itself
// Main window background: a page of guitar sheet music, 692 x 413 logical pixels.
QPixmap sheetMusicPicture(qreal devicePixelRatio = 1.0);
// About window picture, 401 x 372 logical pixels: the program's title "Fretlark" and a short
// text describing the main screen, the Guess Notes and Uncover Notes studies and the progress
// timer.
QPixmap aboutPicture(qreal devicePixelRatio = 1.0);
// The About picture's words as plain text, for screen readers.
QString aboutText();
// Treble clef (U+1D11E from a music font, scaled by the glyph's bounding box into box), filled
// with the painter's pen colour.
void drawTrebleClef(QPainter& painter, const QRectF& box);
// Maps the old desktop font names used in the window designs ("MS Sans Serif", "MS Serif",
// "Times New Roman") to installed Debian fonts; call once after QApplication exists.
void installFontSubstitutions();
}  // namespace fretlark::artwork
