#include <QApplication>
#include <QLocale>
#include <cstdlib>

#include "core/language/languages.h"
#include "core/language/translations.h"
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
  const QString programDir = QApplication::applicationDirPath();
  const QString settingsFile = fretlark::settingsFileForRun(programDir, line.settingsFile);

  // Before the first window: its texts are translated as it is made.
  const QString language =
      fretlark::chooseLanguage(fretlark::Settings(settingsFile).read(fretlark::keys::Language),
                               QLocale::system().uiLanguages());
  fretlark::Translations translations;
  translations.install(language, fretlark::dataFolders(programDir));

  fretlark::QtPlatform platform;
  auto midi = fretlark::makeSystemMidiBackend();
  fretlark::Application program(platform, *midi);
  fretlark::TerminateSignals endOnSignal([&program] { program.mainWindow().close(); });
  program.settings.setFile(settingsFile);
  if (translations.hasOwn()) program.language = language;
  program.start();
  return QApplication::exec();
}
