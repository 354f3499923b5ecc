// The floor of the start-up figures: a bare Qt main window with one painted
// child, and nothing else. It reports, like the program's benchmark, the time
// from its process start to the child's first paint, its peak resident
// memory, and (with "idle") the processor time it spends idle over 10 s.
//   floor_bench [first-paint | idle]

#include <sys/resource.h>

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

double monotonicMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// When the process was started: the launcher's clock just before it spawned
// this process, or (run by hand) the kernel's start time, to 10 ms.
double processStartMs() {
  if (const char* t0 = std::getenv("FRETLARK_BENCH_T0")) return std::atof(t0);
  std::ifstream stat("/proc/self/stat");
  std::string field;
  for (int i = 0; i < 22 && stat >> field; ++i) {
  }
  timespec boot{};
  clock_gettime(CLOCK_BOOTTIME, &boot);
  const double sinceBootMs = boot.tv_sec * 1e3 + boot.tv_nsec / 1e6;
  const double startMs = std::atof(field.c_str()) * 1e3 / sysconf(_SC_CLK_TCK);
  return monotonicMs() - (sinceBootMs - startMs);
}

double cpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
         (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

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
  const bool idle = argc > 1 && std::strcmp(argv[1], "idle") == 0;
  QApplication app(argc, argv);
  QMainWindow window;
  window.setCentralWidget(new Painted(&window));
  window.resize(672, 440);
  window.show();
  app.exec();
  std::printf("RESULT peak_rss_kib %ld\n", peakKiB());
  if (idle) {
    const double before = cpuMs();
    QTimer::singleShot(10000, &app, &QCoreApplication::quit);
    app.exec();
    std::printf("RESULT idle_cpu_ms %.3f\n", cpuMs() - before);
  }
  return 0;
}
