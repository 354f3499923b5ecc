#pragma once
class QPainter;
class QRectF;
namespace fretlark::artwork {
// Treble clef (U+1D11E from a music font, scaled by the glyph's bounding box into box), filled
// with the painter's pen colour. Nothing is drawn when no installed font has the glyph.
void drawTrebleClef(QPainter& painter, const QRectF& box);
}  // namespace fretlark::artwork
