// What speaking another language costs at start-up: the time the program's
// translation and Qt's take to load (median of fresh loads), their sizes,
// and the words the main window's first menu then shows.
//   translation_bench [PROGRAM_DIR]   (the folder holding translations/; by
//                                      default the build's bin folder)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLibraryInfo>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/language/languages.h"
#include "core/language/translations.h"

using fretlark::programLanguages;
using fretlark::Translations;

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QString dir =
      argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(FRETLARK_PROGRAM_DIR);
  constexpr int kRuns = 51;
  std::printf("%-4s %12s %12s %14s  %s\n", "lang", "own_kib", "qt_kib", "install_us", "first menu");
  for (const auto& language : programLanguages()) {
    std::vector<qint64> times;
    QString menu;
    bool own = false, qt = false;
    for (int i = 0; i < kRuns; ++i) {
      QElapsedTimer timer;
      timer.start();
      Translations translations;
      translations.install(language.code, {dir});
      times.push_back(timer.nsecsElapsed() / 1000);
      own = translations.hasOwn();
      qt = translations.hasQt();
      menu = QCoreApplication::translate("fretlark::MDIForm1", "&Fret Board");
    }
    std::nth_element(times.begin(), times.begin() + kRuns / 2, times.end());
    const QFileInfo ownFile(dir + QStringLiteral("/translations/fretlark_") + language.code +
                            QStringLiteral(".qm"));
    const QFileInfo qtFile(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                           QStringLiteral("/qtbase_") + language.code + QStringLiteral(".qm"));
    std::printf("%-4s %12.1f %12.1f %14lld  %s\n", qPrintable(language.code),
                own ? ownFile.size() / 1024.0 : 0.0, qt ? qtFile.size() / 1024.0 : 0.0,
                static_cast<long long>(times[kRuns / 2]), qPrintable(menu));
  }
  return 0;
}
