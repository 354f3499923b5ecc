#include <QApplication>
#include <cstdlib>

#include "app/application.h"
#include "platform/qt_platform.h"
#include "resources/artwork.h"
#include "sound/backends/real_midi_backend.h"

int main(int argc, char** argv) {
  // A missing JACK server must not make libjack try to start one (a 6 s stall).
  setenv("JACK_NO_START_SERVER", "1", 1);
  QApplication qtApp(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Fretlark"));
  fretlark::artwork::installFontSubstitutions();

  fretlark::QtPlatform platform;
  auto midi = fretlark::makeSystemMidiBackend();
  fretlark::Application program(platform, *midi);
  program.start();
  return QApplication::exec();
}
