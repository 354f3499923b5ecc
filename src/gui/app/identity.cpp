#include "gui/app/identity.h"

#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <cstdlib>

namespace fretlark {

void nameSoundStreams() {
  const QByteArray id = kApplicationId.toUtf8();
  // The synthesizer names its client "FluidSynth"; only the override
  // properties replace a name the client itself gave.
  setenv("PULSE_PROP_OVERRIDE_application.name", "Fretlark", 0);
  setenv("PULSE_PROP_OVERRIDE_application.id", id.constData(), 0);
  setenv("PULSE_PROP_OVERRIDE_application.icon_name", id.constData(), 0);
}

void setDesktopIdentity() {
  nameSoundStreams();
  QGuiApplication::setDesktopFileName(kApplicationId);
  QIcon icon;
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    const QString file = QStringLiteral(":/icons/%1x%1/apps/%2.png").arg(size).arg(kApplicationId);
    if (QFile::exists(file)) icon.addFile(file, QSize(size, size));
  }
  if (!icon.isNull()) QGuiApplication::setWindowIcon(icon);
}

}  // namespace fretlark
