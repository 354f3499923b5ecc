/*
 * An application-wide event filter: on pointer, key, wheel, enter or touch input while sound is on
 * and a port is open, it calls the port's prepare at most once per kTellEvery. The constructor
 * installs it on the application and the destructor removes it, each only when an application
 * object exists.
 */
#include "gui/app/sound_warmup.h"

#include <QCoreApplication>
#include <QEvent>

#include "core/sound/midi_port.h"

namespace fretlark {
namespace {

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

SoundWarmUp::SoundWarmUp(MidiPort& port) : port_(port) {
  if (QCoreApplication::instance() != nullptr)
    QCoreApplication::instance()->installEventFilter(this);
}

SoundWarmUp::~SoundWarmUp() {
  if (QCoreApplication::instance() != nullptr)
    QCoreApplication::instance()->removeEventFilter(this);
}

bool SoundWarmUp::eventFilter(QObject* watched, QEvent* event) {
  if (isUserInput(event->type()) && port_.soundOn() && port_.isOpen()) {
    const auto now = std::chrono::steady_clock::now();
    // lastTold_ starts at the clock's epoch, so the first input passes; further input within one
    // second of the last call is dropped.
    if (now - lastTold_ >= kTellEvery) {
      lastTold_ = now;
      port_.prepare();
    }
  }
  // Returns the base result, so no event is swallowed and each still reaches its target.
  return QObject::eventFilter(watched, event);
}

}  // namespace fretlark
