/*
 * Shared drawing helpers. drawnImage and drawnPicture make a canvas at the device pixel ratio,
 * fill it with the ground and hand an antialiased painter to the callback. The font helpers list
 * fallback families, and fittedText scales a text outline to a given height.
 */
#include "gui/artwork/painting.h"

#include <QPainter>
#include <QTransform>
#include <initializer_list>

namespace fretlark::artwork {
namespace {

QFont uiFont(std::initializer_list<QString> families, qreal pixelSize, bool bold, bool italic) {
  QFont font;
  font.setFamilies(QStringList(families));
  // The pixel size is rounded and kept at least 1, so 0.4 gives 1 and 12.6 gives 13.
  font.setPixelSize(qMax(1, qRound(pixelSize)));
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

}  // namespace

qreal usableRatio(qreal devicePixelRatio) {
  return devicePixelRatio > 0 ? devicePixelRatio : 1.0;
}

QImage drawnImage(int width, int height, qreal devicePixelRatio, const QColor& ground,
                  const std::function<void(QPainter&)>& draw) {
  const qreal dpr = usableRatio(devicePixelRatio);
  // The format a pixmap of the X11 screen has, so that the image turns into
  // one without conversion and draws the same pixels.
  QImage image(qRound(width * dpr), qRound(height * dpr),
               ground.alpha() == 255 ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
  // The logical size stays width x height: at ratio 2, a 32 x 32 request is 64 x 64 device pixels.
  image.setDevicePixelRatio(dpr);
  image.fill(ground);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  draw(p);
  return image;
}

QPixmap drawnPicture(int width, int height, qreal devicePixelRatio, const QColor& ground,
                     const std::function<void(QPainter&)>& draw) {
  const qreal dpr = usableRatio(devicePixelRatio);
  QPixmap pixmap(qRound(width * dpr), qRound(height * dpr));
  pixmap.setDevicePixelRatio(dpr);
  pixmap.fill(ground);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  draw(p);
  return pixmap;
}

QFont sansFont(qreal pixelSize, bool bold, bool italic) {
  return uiFont({"Liberation Sans", "DejaVu Sans"}, pixelSize, bold, italic);
}

QFont serifFont(qreal pixelSize, bool bold, bool italic) {
  return uiFont({"Liberation Serif", "DejaVu Serif"}, pixelSize, bold, italic);
}

QPainterPath fittedText(const QString& text, const QFont& font, const QPointF& centre,
                        qreal height) {
  QPainterPath path;
  path.addText(0, 0, font, text);
  const QRectF ink = path.boundingRect();
  // Text with no ink, such as an empty or all-space string, gives an empty path; this also avoids
  // dividing by a zero height.
  if (ink.isEmpty()) return {};
  const qreal scale = height / ink.height();
  // The steps apply last-added first: the ink centre moves to the origin, is scaled, then moves to
  // centre. Ink 20 high fitted to 12 scales by 0.6.
  QTransform t;
  t.translate(centre.x(), centre.y());
  t.scale(scale, scale);
  t.translate(-ink.center().x(), -ink.center().y());
  return t.map(path);
}

}  // namespace fretlark::artwork
