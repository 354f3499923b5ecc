#include "gui/artwork/cursors.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScreen>
#include <algorithm>
#include <array>
#include <cmath>

#include "gui/artwork/painting.h"

namespace fretlark::artwork {
namespace {

constexpr int kCursorSize = 32;

struct LetterCursor {
  char letter;
  QPoint hotSpot;
};

// The hot spot of a letter cursor is the centre of its disc: that is where the click lands.
constexpr std::array<LetterCursor, kLetterCursorCount> kLetterCursors{{
    {'A', {10, 10}},
    {'B', {11, 10}},
    {'C', {12, 10}},
    {'D', {11, 10}},
    {'E', {11, 10}},
    {'F', {10, 10}},
    {'G', {10, 10}},
}};

constexpr QPoint kPlectrumHotSpot{3, 27};

// A guitar plectrum with its point at tip and its broad end up and to the right.
void paintPlectrum(QPainter& p, const QPointF& tip) {
  p.setRenderHint(QPainter::Antialiasing);
  // Drawn pointing down with the point at the origin, then turned 45 degrees clockwise.
  QPainterPath pick;
  pick.moveTo(0, 0);
  pick.cubicTo(-4, -5, -9.5, -13, -11.5, -19);
  pick.cubicTo(-13, -23.5, -9, -26, -5, -26);
  pick.cubicTo(-2, -26.6, 2, -26.6, 5, -26);
  pick.cubicTo(9, -26, 13, -23.5, 11.5, -19);
  pick.cubicTo(9.5, -13, 4, -5, 0, 0);
  pick.closeSubpath();

  QTransform turn;
  turn.translate(tip.x(), tip.y());
  turn.rotate(45);

  p.setPen(Qt::NoPen);
  p.setBrush(QColor(128, 128, 128));
  p.drawPath(turn.map(pick).translated(1.5, 1.5));

  p.setPen(QPen(QColor(120, 10, 10), 0.8));
  p.setBrush(QColor(214, 26, 26));
  p.drawPath(turn.map(pick));

  // The highlight: a white gleam near the broad end with a blue glint just inside it.
  QPainterPath gleam;
  gleam.moveTo(-8.5, -13.5);
  gleam.cubicTo(-9.5, -19, -6, -22.5, -1.5, -22.5);
  QPainterPath glint;
  glint.moveTo(-6.2, -13.5);
  glint.cubicTo(-7, -17.5, -4.5, -20.2, -1.5, -20.2);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Qt::white, 2.0, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(turn.map(gleam));
  p.setPen(QPen(QColor(40, 80, 230), 1.2, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(turn.map(glint));
}

const LetterCursor* findLetterCursor(CursorId id) {
  const int index = static_cast<int>(id) - static_cast<int>(CursorId::LetterA);
  if (index < 0 || index >= static_cast<int>(kLetterCursors.size())) return nullptr;
  return &kLetterCursors[static_cast<std::size_t>(index)];
}

}  // namespace

void paintLetterDisc(QPainter& p, QChar letter, const QPointF& centre) {
  p.setRenderHint(QPainter::Antialiasing);
  // The outline runs along whole pixels at the disc's left, right, top and bottom.
  p.setPen(QPen(QColor(40, 40, 64), 1.0));
  p.setBrush(Qt::white);
  p.drawEllipse(centre, 9.0, 9.0);

  // An 11-pixel capital whose top edge sits on the pixel grid stays crisp at ratio 1.
  const qreal capHeight = 11.0;
  QPainterPath glyph = fittedText(letter, sansFont(64, true), centre, capHeight);
  const QRectF ink = glyph.boundingRect();
  glyph.translate(std::round(ink.left()) - ink.left(), std::round(ink.top()) - ink.top());
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 40, 220));
  p.drawPath(glyph);
}

QPoint cursorHotSpot(CursorId id) {
  if (const LetterCursor* letter = findLetterCursor(id)) return letter->hotSpot;
  if (id == CursorId::Plectrum) return kPlectrumHotSpot;
  return {};
}

QImage cursorImage(CursorId id, qreal devicePixelRatio) {
  const LetterCursor* letter = findLetterCursor(id);
  if (letter == nullptr && id != CursorId::Plectrum) return {};
  const qreal dpr = usableRatio(devicePixelRatio);
  QImage image(qRound(kCursorSize * dpr), qRound(kCursorSize * dpr),
               QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(dpr);
  image.fill(Qt::transparent);
  QPainter p(&image);
  if (letter != nullptr) {
    paintLetterDisc(p, QLatin1Char(letter->letter), QPointF(letter->hotSpot) + QPointF(0.5, 0.5));
  } else {
    // The point sits a little beyond the hot spot's pixel, so that pixel is well inside the pick.
    paintPlectrum(p, QPointF(kPlectrumHotSpot) + QPointF(-1.0, 2.0));
  }
  return image;
}

QImage noteNameCursorImage(const QString& name, qreal devicePixelRatio) {
  const qreal dpr = usableRatio(devicePixelRatio);
  QImage image(qRound(kCursorSize * dpr), qRound(kCursorSize * dpr),
               QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(dpr);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // The letter cursors' disc and capital, widened into a pill for a longer
  // name, and the name made smaller where even the widest pill is too narrow.
  const QPointF centre = QPointF(kNoteNameHotSpot) + QPointF(0.5, 0.5);
  qreal capHeight = 11.0;
  QPainterPath glyph = fittedText(name, sansFont(64, true), centre, capHeight);
  constexpr qreal kWidest = kCursorSize - 10;
  if (glyph.boundingRect().width() > kWidest) {
    capHeight *= kWidest / glyph.boundingRect().width();
    glyph = fittedText(name, sansFont(64, true), centre, capHeight);
  }
  const qreal half = std::max<qreal>(9.0, glyph.boundingRect().width() / 2 + 3);
  p.setPen(QPen(QColor(40, 40, 64), 1.0));
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(centre.x() - half, centre.y() - 9, 2 * half, 18), 9, 9);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 40, 220));
  p.drawPath(glyph);
  return image;
}

QCursor noteNameCursor(const QString& name) {
  const qreal dpr = (qGuiApp != nullptr && QGuiApplication::primaryScreen() != nullptr)
                        ? QGuiApplication::primaryScreen()->devicePixelRatio()
                        : 1.0;
  QPixmap pixmap = QPixmap::fromImage(noteNameCursorImage(name, dpr));
  pixmap.setDevicePixelRatio(dpr);
  return QCursor(pixmap, kNoteNameHotSpot.x(), kNoteNameHotSpot.y());
}

QCursor loadCursor(CursorId id) {
  const qreal dpr = (qGuiApp != nullptr && QGuiApplication::primaryScreen() != nullptr)
                        ? QGuiApplication::primaryScreen()->devicePixelRatio()
                        : 1.0;
  const QImage image = cursorImage(id, dpr);
  if (image.isNull()) return QCursor(Qt::ArrowCursor);
  QPixmap pixmap = QPixmap::fromImage(image);
  pixmap.setDevicePixelRatio(dpr);
  const QPoint hot = cursorHotSpot(id);
  return QCursor(pixmap, hot.x(), hot.y());
}

}  // namespace fretlark::artwork
