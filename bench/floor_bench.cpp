// The floor of the start-up figures: a bare Qt main window with one painted
// child, and nothing else. It reports, like the program's benchmark, the time
// from its process start to the child's first paint, its peak resident
// memory, and (with "idle") the processor time it spends idle over 10 s.
//   floor_bench [first-paint | idle]

#include <sys/resource.h>

#include "bench/bench_clock.h"
#include "bench/mapped_libraries.h"

#include <QApplication>
#include <QMainWindow>
#include <QPainter>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>

namespace {

using bench::cpuMs;
using bench::monotonicMs;
using bench::processStartMs;
using bench::sharedLibraries;

long peakKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

class Painted : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!painted_) {
      painted_ = true;
      std::printf("RESULT first_paint_ms %.3f\n", monotonicMs() - start_);
      std::fflush(stdout);
      QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.drawLine(0, height() / 2, width(), height() / 2);
  }

 private:
  bool painted_ = false;
  const double start_ = processStartMs();
};

}  // namespace

int main(int argc, char** argv) {
  const double atMain = monotonicMs() - processStartMs();
  const bool idle = argc > 1 && std::strcmp(argv[1], "idle") == 0;
  QApplication app(argc, argv);
  const double atApplication = monotonicMs() - processStartMs();
  QMainWindow window;
  window.setCentralWidget(new Painted(&window));
  window.resize(672, 440);
  window.show();
  app.exec();
  std::printf("RESULT peak_rss_kib %ld\n", peakKiB());
  std::printf("RESULT at_main_ms %.3f\nRESULT at_qapplication_ms %.3f\n", atMain, atApplication);
  std::printf("RESULT libraries %d\n", sharedLibraries());
  if (idle) {
    const double before = cpuMs();
    QTimer::singleShot(10000, &app, &QCoreApplication::quit);
    app.exec();
    std::printf("RESULT idle_cpu_ms %.3f\n", cpuMs() - before);
  }
  return 0;
}
