#include "gui/windowing/child_form.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>

#include "gui/windowing/twips.h"

namespace fretlark {

ChildForm::ChildForm(const QString& caption, Frame frame, double width, double height,
                     bool sizeIsClientArea)
    : frame_(frame), sizeIsClientArea_(sizeIsClientArea), width_(width), height_(height) {
  setWindowTitle(caption);
  // A window paints its whole area: nothing of the main window's picture shows through.
  setAutoFillBackground(true);
  if (frame == Frame::None || sizeIsClientArea) {
    setFixedSize(twipsToPx(width), twipsToPx(height));
  }
}

double ChildForm::Width() const {
  if (sizeIsClientArea_ && sub_) return pxToTwips(sub_->width());
  return width_;
}

double ChildForm::Height() const {
  if (sizeIsClientArea_ && sub_) return pxToTwips(sub_->height());
  return height_;
}

void ChildForm::setLeft(double twips) {
  left_ = twips;
  applyGeometry();
}

void ChildForm::setTop(double twips) {
  top_ = twips;
  applyGeometry();
}

void ChildForm::moveTo(double left, double top) {
  left_ = left;
  top_ = top;
  applyGeometry();
}

void ChildForm::setHeight(double twips) {
  height_ = twips;
  if (frame_ == Frame::None) setFixedSize(twipsToPx(width_), twipsToPx(height_));
  applyGeometry();
}

bool ChildForm::Visible() const {
  return sub_ && !sub_->isHidden();
}

void ChildForm::setVisibleState(bool visible) {
  if (!sub_) return;
  sub_->setVisible(visible);
  if (visible) {
    sub_->raise();
    if (raised) raised();
  }
}

void ChildForm::attach(QMdiSubWindow* sub) {
  sub_ = sub;
  applyGeometry();
}

void ChildForm::keyPressEvent(QKeyEvent* event) {
  // Buttons outside dialogs leave Enter to their window; a keyboard user
  // expects it to press the button that has the focus.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      !(event->modifiers() & ~Qt::KeypadModifier) && !event->isAutoRepeat()) {
    auto* button = qobject_cast<QAbstractButton*>(focusWidget());
    if (button && button->isEnabled() && isAncestorOf(button)) {
      event->accept();
      button->click();
      return;
    }
  }
  QWidget::keyPressEvent(event);
}

bool ChildForm::eventFilter(QObject* watched, QEvent* event) {
  // A click anywhere in a window raises its frame, after the window layer has
  // announced the activation: the windows kept on top must rise again then.
  if (watched == sub_ && event->type() == QEvent::ZOrderChange && raised) raised();
  if (watched == sub_ && event->type() == QEvent::Close && closeBoxClicked) {
    event->ignore();
    if (closeBoxClicked) closeBoxClicked();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void ChildForm::applyGeometry() {
  if (!sub_) return;
  // Places are on the client area as it lies unscrolled; a scrolled area has
  // moved every window by its scroll bars' values.
  QPoint scrolled;
  if (QMdiArea* area = sub_->mdiArea())
    scrolled = QPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value());
  if (sizeIsClientArea_) {
    sub_->adjustSize();
    sub_->move(twipsPoint(left_, top_) - scrolled);
  } else {
    sub_->setGeometry(twipsRect(left_, top_, width_, height_).translated(-scrolled));
  }
}

}  // namespace fretlark
