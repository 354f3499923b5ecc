#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QPixmap>
#include <QPointF>
#include <functional>

class QPainter;

// What the pictures and cursors share: a ground at the screen's pixel density, the fonts they
// draw with and text turned into an outline that fills a given height.
namespace fretlark::artwork {

// A ratio of zero or below (an unknown screen) draws at one device pixel per logical pixel.
qreal usableRatio(qreal devicePixelRatio);

// A picture of width x height logical pixels at the given device pixel ratio:
// ground, then what `draw` paints on it, smoothed.
QPixmap drawnPicture(int width, int height, qreal devicePixelRatio, const QColor& ground,
                     const std::function<void(QPainter&)>& draw);
// The same as an image, which any thread may draw (a pixmap only the UI thread).
QImage drawnImage(int width, int height, qreal devicePixelRatio, const QColor& ground,
                  const std::function<void(QPainter&)>& draw);

QFont sansFont(qreal pixelSize, bool bold = false, bool italic = false);
QFont serifFont(qreal pixelSize, bool bold = false, bool italic = false);

// The outline of text, moved and scaled so that its ink fills height and is centred on centre.
QPainterPath fittedText(const QString& text, const QFont& font, const QPointF& centre,
                        qreal height);

}  // namespace fretlark::artwork
