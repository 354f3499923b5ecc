#include "gui/windowing/qt_platform.h"

#include <QApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "core/platform/pause.h"

namespace fretlark {

namespace {

class QtWindowTimer : public WindowTimer {
 public:
  QtWindowTimer(int intervalMs, std::function<void()> tick) {
    timer_.setInterval(intervalMs);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [tick = std::move(tick)] { tick(); });
  }
  void setEnabled(bool enabled) override {
    if (enabled == timer_.isActive()) return;  // enabling a running timer keeps its phase
    enabled ? timer_.start() : timer_.stop();
  }
  bool isEnabled() const override { return timer_.isActive(); }

 private:
  QTimer timer_;
};

}  // namespace

QtPlatform::QtPlatform()
    : generator_(
          static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())) {
}

float QtPlatform::secondsSinceMidnight() {
  const QTime now = QTime::currentTime();
  return static_cast<float>(now.msecsSinceStartOfDay()) / 1000.0f;
}

std::int64_t QtPlatform::msSinceEpoch() {
  return QDateTime::currentMSecsSinceEpoch();
}

void QtPlatform::dispatchEvents(float maxWaitSeconds) {
  // Sleep in the event loop until an event or the deadline: a pause costs no CPU.
  const int ms = std::max(1, static_cast<int>(maxWaitSeconds * 1000.0f + 0.5f));
  QEventLoop loop;
  QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

int QtPlatform::messageBox(const MessageBoxRequest& request) {
  QMessageBox box(dialogParent_.data());
  box.setWindowTitle(request.title.isEmpty() ? QApplication::applicationDisplayName()
                                             : request.title);
  box.setText(request.text);
  box.setIcon(request.icon == MessageBoxRequest::Icon::Information ? QMessageBox::Information
                                                                   : QMessageBox::NoIcon);
  if (request.buttons == MessageBoxRequest::Buttons::YesNo) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(request.noIsDefault ? QMessageBox::No : QMessageBox::Yes);
  } else {
    box.setStandardButtons(QMessageBox::Ok);
  }
  const int answer = [&box] {
    ModalLoopScope boxLoop;
    return box.exec();
  }();
  if (answer == QMessageBox::Yes) return kAnswerYes;
  if (answer == QMessageBox::No) return kAnswerNo;
  return kAnswerOk;
}

void QtPlatform::reseedFromClock() {
  // Mixing keeps the generator's state, so two draws in one clock tick still differ.
  const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  std::seed_seq seq{static_cast<std::uint64_t>(generator_()), static_cast<std::uint64_t>(ticks)};
  generator_.seed(seq);
}

float QtPlatform::random() {
  // 24 random bits: exactly representable, so the result is never 1.
  return static_cast<float>(generator_() >> 40) * 0x1.0p-24f;
}

std::unique_ptr<WindowTimer> QtPlatform::makeTimer(int intervalMs, std::function<void()> tick) {
  return std::make_unique<QtWindowTimer>(intervalMs, std::move(tick));
}

void QtPlatform::endProgram(int exitCode) {
  // The port is closed and the settings are on disk by now; nothing else may run.
  std::fflush(nullptr);
  std::_Exit(exitCode);
}

}  // namespace fretlark
