#pragma once
#include <QCursor>
#include <QImage>
#include <QPoint>

#include "gui/artwork/cursor_ids.h"
class QPainter;
class QPointF;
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
// A letter cursor's disc with its letter, centred on centre; the About picture shows one lying
// on its fretboard.
void paintLetterDisc(QPainter& painter, QChar letter, const QPointF& centre);
// A note named otherwise than by its letter (German H, solfège Do .. Si): the
// letter cursors' look, the disc widened to hold the name; the hot spot is
// its centre.
inline constexpr QPoint kNoteNameHotSpot{15, 10};
QCursor noteNameCursor(const QString& name);
QImage noteNameCursorImage(const QString& name, qreal devicePixelRatio = 1.0);
}  // namespace fretlark::artwork
