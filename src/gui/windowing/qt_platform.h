#pragma once

#include <QPointer>
#include <random>

#include "core/platform/platform.h"

class QWidget;

namespace fretlark {

// The real surroundings: the local clock, Qt's event loop, QMessageBox.
class QtPlatform : public Platform {
 public:
  QtPlatform();
  // Message boxes are modal over this window (the main window).
  void setDialogParent(QWidget* parent) { dialogParent_ = parent; }

  float secondsSinceMidnight() override;
  std::int64_t msSinceEpoch() override;
  void dispatchEvents(float maxWaitSeconds) override;
  int messageBox(const MessageBoxRequest& request) override;
  void reseedFromClock() override;
  float random() override;
  std::unique_ptr<WindowTimer> makeTimer(int intervalMs, std::function<void()> tick) override;
  [[noreturn]] void endProgram(int exitCode) override;

 private:
  QPointer<QWidget> dialogParent_;
  std::mt19937_64 generator_;
};

}  // namespace fretlark
