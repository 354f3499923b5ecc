/*
 * Watches every event the application delivers. On user input while the port is open with sound
 * on, it asks the port to prepare, at most once a second.
 */
#include "app/sound_warmup.h"

#include <QCoreApplication>
#include <QEvent>

#include "app/app.h"

namespace fretlark {
namespace {

// The minimum gap between prepare calls, measured from lastTold_.
constexpr std::chrono::seconds kTellEvery{1};

bool isUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::Enter:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
      return true;
    default:
      return false;
  }
}

}  // namespace

SoundWarmUp::SoundWarmUp(App& app) : app_(app) {
  // Without an application object there is nothing to watch, so no filter is installed.
  if (QCoreApplication::instance() != nullptr)
    QCoreApplication::instance()->installEventFilter(this);
}

SoundWarmUp::~SoundWarmUp() {
  if (QCoreApplication::instance() != nullptr)
    QCoreApplication::instance()->removeEventFilter(this);
}

bool SoundWarmUp::eventFilter(QObject* watched, QEvent* event) {
  if (isUserInput(event->type()) && app_.port.soundOn() && app_.port.isOpen()) {
    const auto now = std::chrono::steady_clock::now();
    // For example, mouse moves 0.3 s apart after a prepare call bring no further call until a full
    // second has passed.
    if (now - lastTold_ >= kTellEvery) {
      lastTold_ = now;
      app_.port.prepare();
    }
  }
  // Every event passes on unchanged; the filter only observes.
  return QObject::eventFilter(watched, event);
}

}  // namespace fretlark
