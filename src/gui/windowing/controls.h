#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace fretlark {

// Places a control at a design position and size in twips.
void placeTwips(QWidget& widget, double left, double top, double width, double height);

// A font of the window designs; the old desktop family names are mapped to
// installed fonts once at start-up.
// A surface the program paints in its own colours (the staff's white, the
// board's cream): its ground and the ink on it stay whatever the desktop's
// theme, while buttons and frames on it follow the desktop.
void useOwnColours(QWidget& surface, const QColor& ground, const QColor& ink = Qt::black);

QFont designFont(const QString& family, double points, bool bold);

// A drawn line, as on the window designs: it only paints and lets every mouse
// press through to what lies under it.
class LineItem : public QWidget {
 public:
  LineItem(QWidget* parent, double x1, double y1, double x2, double y2, int widthPx,
           QColor color = Qt::black);
  void setEnds(double x1, double y1, double x2, double y2);
  void setY1(double y) { setEnds(x1_, y, x2_, y2_); }
  void setY2(double y) { setEnds(x1_, y1_, x2_, y); }
  double x1() const { return x1_; }
  double y1() const { return y1_; }
  double x2() const { return x2_; }
  double y2() const { return y2_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  double x1_, y1_, x2_, y2_;
  int width_;
  QColor color_;
};

// A drawn rectangle or circle (a circle is centred in its box, as wide as the
// smaller side). Lets mouse presses through.
class ShapeItem : public QWidget {
 public:
  enum class Kind { Rectangle, Circle };
  ShapeItem(QWidget* parent, Kind kind, double left, double top, double width, double height);
  void setFill(QColor color) {
    fill_ = color;
    update();
  }
  void setBorder(QColor color, int widthPx) {
    border_ = color;
    borderWidth_ = widthPx;
    update();
  }
  void setLeftTop(double left, double top);
  void setTopTwips(double top) { setLeftTop(left_, top); }
  double leftTwips() const { return left_; }
  double topTwips() const { return top_; }
  double widthTwips() const { return width_; }
  double heightTwips() const { return height_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  Kind kind_;
  double left_, top_, width_, height_;
  QColor fill_ = Qt::transparent;
  QColor border_ = Qt::black;
  int borderWidth_ = 1;
};

// A label placed in twips that remembers its design position.
class TwipsLabel : public QLabel {
 public:
  TwipsLabel(QWidget* parent, const QString& caption, double left, double top, double width,
             double height);
  void setLeftTop(double left, double top);
  void setTopTwips(double top) { setLeftTop(left_, top); }
  double leftTwips() const { return left_; }
  double topTwips() const { return top_; }

 private:
  double left_, top_, width_, height_;
};

// A button too narrow for its caption across: the letters run down it, one
// under another, each centred, the rows as tall as the letters' ink so the
// whole caption fits; the font shrinks only if even that is too tall.
class StackedCaptionButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void paintEvent(QPaintEvent*) override;
};

}  // namespace fretlark
