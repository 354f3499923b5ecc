/*
 * Gives windows laid out in twips their basic parts. It has helpers that place a widget from
 * twips, fix a surface's ground and ink in every palette group, and build a design font. LineItem
 * and ShapeItem keep their twips coordinates, size themselves from them, and paint a line,
 * rectangle or circle while mouse presses pass through them. TwipsLabel keeps its design position
 * so that it can be moved by left and top alone. StackedCaptionButton lets the style draw the
 * button face without text, then lays the caption's letters down the contents area, shrinking the
 * font a pixel at a time until the column fits.
 */
#include "gui/windowing/controls.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

#include "gui/windowing/twips.h"

namespace fretlark {

void placeTwips(QWidget& widget, double left, double top, double width, double height) {
  widget.setGeometry(twipsRect(left, top, width, height));
}

void useOwnColours(QWidget& surface, const QColor& ground, const QColor& ink) {
  QPalette pal = surface.palette();
  // All three colour groups are set, so the ground and ink do not change when the window loses
  // focus or the widget is disabled.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    pal.setColor(group, QPalette::Window, ground);
    pal.setColor(group, QPalette::Base, ground);
    pal.setColor(group, QPalette::WindowText, ink);
    pal.setColor(group, QPalette::Text, ink);
  }
  surface.setPalette(pal);
  // Without autofill the Window colour would not be painted as ground, and the parent's background
  // would show through.
  surface.setAutoFillBackground(true);
}

QFont designFont(const QString& family, double points, bool bold) {
  QFont font(family);
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

LineItem::LineItem(QWidget* parent, double x1, double y1, double x2, double y2, int widthPx,
                   QColor color)
    : QWidget(parent), width_(widthPx), color_(color) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setEnds(x1, y1, x2, y2);
}

void LineItem::setEnds(double x1, double y1, double x2, double y2) {
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  y2_ = y2;
  // The widget covers the line with half its width on each side.
  const QPoint a = twipsPoint(x1, y1), b = twipsPoint(x2, y2);
  // Worked example: ends at (0,0) and (1500,0) twips are pixels (0,0) and (100,0); with width 3,
  // half is 1, so left=-1, top=-1, right=102 and bottom=2, which gives a 103 by 3 box around the
  // line.
  const int half = width_ / 2;
  const int left = std::min(a.x(), b.x()) - half, top = std::min(a.y(), b.y()) - half;
  const int right = std::max(a.x(), b.x()) - half + width_;
  const int bottom = std::max(a.y(), b.y()) - half + width_;
  // A zero-width line along an axis would give an empty box, so each side is kept at least one
  // pixel.
  setGeometry(left, top, std::max(1, right - left), std::max(1, bottom - top));
  // Repaints even when the box is unchanged, since (0,0)-(10,10) and (0,10)-(10,0) share a box but
  // not a line.
  update();
}

void LineItem::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The ends are recomputed from twips the same way setEnds rounds them, then shifted by the
  // widget's position into widget coordinates.
  const QPoint a = twipsPoint(x1_, y1_) - pos(), b = twipsPoint(x2_, y2_) - pos();
  const int half = width_ / 2;
  // Fill the covered pixels exactly: the line's own pixels, width pixels thick.
  if (a.y() == b.y()) {
    painter.fillRect(
        QRect(std::min(a.x(), b.x()), a.y() - half, std::abs(b.x() - a.x()) + 1, width_), color_);
  } else if (a.x() == b.x()) {
    painter.fillRect(
        QRect(a.x() - half, std::min(a.y(), b.y()), width_, std::abs(b.y() - a.y()) + 1), color_);
  } else {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color_, width_));
    painter.drawLine(a, b);
  }
}

ShapeItem::ShapeItem(QWidget* parent, Kind kind, double left, double top, double width,
                     double height)
    : QWidget(parent), kind_(kind), left_(left), top_(top), width_(width), height_(height) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  placeTwips(*this, left, top, width, height);
}

void ShapeItem::setLeftTop(double left, double top) {
  left_ = left;
  top_ = top;
  placeTwips(*this, left, top, width_, height_);
}

void ShapeItem::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRectF box(0, 0, width(), height());
  // The pen straddles the path, so insetting by half its width keeps the stroke inside the widget.
  // With a border of 2, the stroke covers pixels 0 and 1. With no border, the inset is 0 and no
  // pen draws.
  const qreal inset = borderWidth_ / 2.0;
  if (kind_ == Kind::Rectangle) {
    painter.setPen(borderWidth_ > 0 ? QPen(border_, borderWidth_) : Qt::NoPen);
    painter.setBrush(fill_);
    painter.drawRect(box.adjusted(inset, inset, -inset, -inset));
    return;
  }
  painter.setRenderHint(QPainter::Antialiasing);
  // The diameter is the smaller side, so a 60 by 40 pixel box gets a 40-pixel circle centred at
  // (30,20).
  const qreal side = std::min(box.width(), box.height());
  QRectF circle(0, 0, side, side);
  circle.moveCenter(box.center());
  painter.setPen(borderWidth_ > 0 ? QPen(border_, borderWidth_) : Qt::NoPen);
  painter.setBrush(fill_);
  painter.drawEllipse(circle.adjusted(inset, inset, -inset, -inset));
}

TwipsLabel::TwipsLabel(QWidget* parent, const QString& caption, double left, double top,
                       double width, double height)
    : QLabel(caption, parent), left_(left), top_(top), width_(width), height_(height) {
  placeTwips(*this, left, top, width, height);
}

// Only left and top change; the stored size is reused so the label keeps its design size.
void TwipsLabel::setLeftTop(double left, double top) {
  left_ = left;
  top_ = top;
  placeTwips(*this, left, top, width_, height_);
}

void StackedCaptionButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  // The caption is taken out of the option so the style draws only the face and focus frame; the
  // letters are drawn by hand after it.
  const QString caption = option.text;
  option.text.clear();
  painter.drawControl(QStyle::CE_PushButton, option);
  if (caption.isEmpty()) return;

  const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
  QFont letters = font();
  int pitch = 0, gap = 0;
  // Each pass measures every letter's tight ink at the current font. A row is the tallest ink plus
  // a gap of a quarter of it (at least 1), and the column is the rows less one trailing gap. For
  // example, 12-pixel ink and 5 letters give gap 3, pitch 15 and column 72. If the column is too
  // tall or any letter too wide, the font drops one pixel, stopping at 6 even if it still does not
  // fit.
  for (;;) {
    const QFontMetrics metrics(letters);
    int inkHeight = 0, inkWidth = 0;
    for (const QChar letter : caption) {
      const QRect ink = metrics.tightBoundingRect(QString(letter));
      inkHeight = std::max(inkHeight, ink.height());
      inkWidth = std::max(inkWidth, ink.width());
    }
    gap = std::max(1, inkHeight / 4);
    pitch = inkHeight + gap;
    const bool fits =
        pitch * static_cast<int>(caption.size()) - gap <= area.height() && inkWidth <= area.width();
    const int pixels = QFontInfo(letters).pixelSize();
    if (fits || pixels <= 6) break;
    letters.setPixelSize(pixels - 1);
  }

  painter.setFont(letters);
  // A disabled button's letters take the Disabled ButtonText colour, matching the face the style
  // drew.
  painter.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
  const QFontMetrics metrics(letters);
  const int column = pitch * static_cast<int>(caption.size()) - gap;
  int top = area.top() + (area.height() - column) / 2;
  for (const QChar letter : caption) {
    // Each letter's ink centred in its row, on whole pixels.
    const QRect ink = metrics.tightBoundingRect(QString(letter));
    // Subtracting the ink box's offsets turns it into a pen position, so the visible ink, not the
    // advance box, is centred in its row.
    const int x = area.left() + (area.width() - ink.width()) / 2 - ink.left();
    const int baseline = top + (pitch - gap - ink.height()) / 2 - ink.top();
    painter.drawText(QPoint(x, baseline), QString(letter));
    top += pitch;
  }
}

}  // namespace fretlark
