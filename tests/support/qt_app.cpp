/*
 * Gives every test the same QApplication, built on the first call.
 */
#include "support/qt_app.h"

#include "gui/artwork/font_substitutions.h"

namespace fretlark::testing {

QApplication& qtApp() {
  // Static because QApplication keeps argc and argv for its whole life.
  static int argc = 1;
  static char name[] = "fretlark-tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    // Must come before construction, which picks the platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    auto* a = new QApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Fretlark"));
    artwork::installFontSubstitutions();
    return a;
  }();
  return *app;
}

}  // namespace fretlark::testing
