/*
 * A yellow, word-wrapped label shown along the bottom of a given client rectangle. It is removed
 * by a click or when a platform timer fires after twelve seconds. post sets the text and geometry
 * and restarts that timer; dismiss stops the timer and hides the label.
 */
#include "gui/windowing/notice_bar.h"

#include <QMouseEvent>

#include "core/platform/platform.h"

namespace fretlark {

namespace {

constexpr int kShownMs = 12000;

}  // namespace

NoticeBar::NoticeBar(QWidget* parent, Platform& platform)
    : QLabel(parent), timer_(platform.makeTimer(kShownMs, [this] { dismiss(); })) {
  setWordWrap(true);
  setStyleSheet(QStringLiteral(
      "background-color: #FFFFE1; color: black; border: 1px solid #808080; padding: 4px;"));
}

NoticeBar::~NoticeBar() = default;

void NoticeBar::post(const QString& text, const QRect& client) {
  setText(text);
  // Leaves 8 pixels on each side. The height comes from heightForWidth so the wrapped text fits,
  // and the bottom edge sits 8 pixels above the client's bottom.
  const int width = client.width() - 16;
  const int height = heightForWidth(width);
  setGeometry(client.left() + 8, client.bottom() - 8 - height, width, height);
  show();
  raise();
  // Switching off first makes a repeated post start the full interval again rather than keep the
  // running one.
  timer_->setEnabled(false);
  timer_->setEnabled(true);
}

void NoticeBar::dismiss() {
  timer_->setEnabled(false);
  hide();
}

QString NoticeBar::shownText() const {
  return isHidden() ? QString() : text();
}

void NoticeBar::mousePressEvent(QMouseEvent* event) {
  event->accept();
  dismiss();
}

}  // namespace fretlark
