#pragma once

#include <QLabel>
#include <memory>

namespace fretlark {

class Platform;
class WindowTimer;

// A short message along the bottom of a window's client area that stops
// nothing: it goes with a click on it or after a while.
class NoticeBar : public QLabel {
 public:
  NoticeBar(QWidget* parent, Platform& platform);
  ~NoticeBar() override;

  // Shows text along the bottom of `client` (a rectangle of the parent), above
  // everything else there, for the whole while again.
  void post(const QString& text, const QRect& client);
  void dismiss();
  // Empty when none shows.
  QString shownText() const;
  // The timer that takes the notice away.
  const WindowTimer* timer() const { return timer_.get(); }

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  std::unique_ptr<WindowTimer> timer_;
};

}  // namespace fretlark
