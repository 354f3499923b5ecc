#include <QApplication>
#include <cstdlib>

#include "core/settings/locations.h"
#include "core/sound/backends/real_midi_backend.h"
#include "gui/app/application.h"
#include "gui/app/command_line.h"
#include "gui/app/identity.h"
#include "gui/app/terminate_signals.h"
#include "gui/artwork/font_substitutions.h"
#include "gui/windowing/qt_platform.h"

int main(int argc, char** argv) {
  // A missing JACK server must not make libjack try to start one (a 6 s stall).
  setenv("JACK_NO_START_SERVER", "1", 1);
  // Answered before Qt starts, so --help and --version need no display.
  const auto line = fretlark::parseCommandLine(fretlark::argumentsOf(argc, argv));
  if (line.action != fretlark::CommandLine::Action::Run) return fretlark::answerCommandLine(line);
  QApplication qtApp(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Fretlark"));
  // No display name: X11 would append it to every window's caption.
  fretlark::setDesktopIdentity();
  fretlark::artwork::installFontSubstitutions();

  fretlark::QtPlatform platform;
  auto midi = fretlark::makeSystemMidiBackend();
  fretlark::Application program(platform, *midi);
  fretlark::TerminateSignals endOnSignal([&program] { program.mainWindow().close(); });
  program.settings.setFile(
      fretlark::settingsFileForRun(QApplication::applicationDirPath(), line.settingsFile));
  program.start();
  return QApplication::exec();
}
