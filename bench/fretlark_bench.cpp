// Fretlark's benchmark report. Run without arguments it measures every figure
// several times, each in a fresh process (this program in one of its modes,
// or floor_bench beside it), and prints the medians side by side with the
// floor (a bare Qt main window with one painted child) and the targets.
//   fretlark_bench [--runs N] [--quick]
// --quick measures only start-up to first paint, peak memory and the pause's
// CPU time (a minute or two instead of twenty), enough to compare two builds.
// A mode on its own (for a closer look):
//   fretlark_bench MODE PROGRAM_DIR
// with MODE one of first-paint, first-note, peak-rss, pause, idle, idle-asleep,
// jack-floor,
// fretboard, shutdown, latency, answers-warm, answers-cold, answers-closed,
// answers-pointer; PROGRAM_DIR holds the Setup.ini to start with.

#include <jack/jack.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_clock.h"
#include "bench/jack_ear.h"
#include "bench/mapped_libraries.h"
#include "bench/spawn_run.h"
#include "core/platform/pause.h"
#include "core/sound/backends/builtin_synth.h"
#include "core/sound/backends/real_midi_backend.h"
#include "core/sound/midi_backend.h"
#include "gui/app/application.h"
#include "gui/app/startup.h"
#include "gui/artwork/font_substitutions.h"
#include "gui/windowing/qt_platform.h"
#include "gui/windows/fretboard/fretboard_window.h"
#include "gui/windows/staff/staff_window.h"

namespace {

using namespace fretlark;

using bench::cpuMs;
using bench::JackEar;
using bench::monotonicMs;
using bench::processStartMs;
using bench::Run;
using bench::sharedLibraries;
using bench::spawnAndCollect;

// A field of /proc/self/status, in KiB: VmHWM is the peak resident memory;
// RssShmem the shared memory mapped now (a JACK client maps the server's
// port buffers, which are the server's memory, not ours).
long statusKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  const std::string prefix = std::string(field) + ":";
  for (std::string line; std::getline(status, line);)
    if (line.rfind(prefix, 0) == 0) return std::atol(line.c_str() + prefix.size());
  return 0;
}
long peakKiB() {
  return statusKiB("VmHWM");
}

void result(const char* key, double value) {
  std::printf("RESULT %s %.3f\n", key, value);
  std::fflush(stdout);
}

// Runs `then` once, right after the first paint event reaches a window of type T.
template <class T>
class FirstPaint : public QObject {
 public:
  explicit FirstPaint(std::function<void(double atMs)> then) : then_(std::move(then)) {
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!done_ && event->type() == QEvent::Paint && qobject_cast<T*>(watched)) {
      done_ = true;
      const double at = monotonicMs();
      QTimer::singleShot(0, this, [this, at] { then_(at); });
    }
    return false;
  }

 private:
  bool done_ = false;
  std::function<void(double)> then_;
};

// Lets the event loop run for `ms`, then carries on.
void waitMs(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

void answerRight(Application& app) {
  const int index = QStringLiteral("CDEFGAB").indexOf(app.trainer.state().staffLetter);
  app.forms.get<Form1>().Command1_Click(index);
}

// The JACK playback latency of the built-in synthesizer's output, in frames
// (its first port), when it plays through JACK.
std::optional<jack_latency_range_t> synthJackLatency(double& sampleRate) {
  jack_client_t* probe = jack_client_open("fretlark-bench-probe", JackNoStartServer, nullptr);
  if (!probe) return std::nullopt;
  std::optional<jack_latency_range_t> found;
  sampleRate = jack_get_sample_rate(probe);
  if (const char** ports =
          jack_get_ports(probe, "^Fretlark[^:]*:", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput)) {
    if (ports[0]) {
      jack_latency_range_t range{};
      jack_port_get_latency_range(jack_port_by_name(probe, ports[0]), JackPlaybackLatency, &range);
      found = range;
    }
    jack_free(ports);
  }
  jack_client_close(probe);
  return found;
}

// The JACK server's processor time so far, when scripts/bench.sh said which
// process it is; NAN otherwise.
double serverCpuMs() {
  const char* pid = std::getenv("FRETLARK_BENCH_SERVER_PID");
  if (pid == nullptr) return NAN;
  std::ifstream stat(std::string("/proc/") + pid + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const size_t end = text.rfind(')');  // the command name may hold spaces
  if (end == std::string::npos) return NAN;
  std::istringstream fields(text.substr(end + 2));
  std::string field;
  double ticks = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i)
    if (i == 14 || i == 15) ticks += std::atof(field.c_str());
  return ticks * 1000.0 / sysconf(_SC_CLK_TCK);
}

// The program's MIDI backend, timed: every call on it comes from the UI
// thread. A call that blocked (the thread gave up the processor: it waited
// for a lock, a server or a device) is a stall the audio output caused; one
// that was only preempted by the rest of the machine is told apart.
// Opening and closing (start-up and shut-down) are kept apart.
class TimedBackend final : public MidiBackend {
 public:
  explicit TimedBackend(MidiBackend& inner) : inner_(inner) {}
  int deviceCount() override { return inner_.deviceCount(); }
  int deviceName(int device, std::string& name) override { return inner_.deviceName(device, name); }
  int open(int device) override {
    return timed(openMs, [&] { return inner_.open(device); });
  }
  int close() override {
    return timed(closeMs, [&] { return inner_.close(); });
  }
  int shortMessage(std::uint32_t packed) override {
    if ((packed & 0xF0) == 0x90 && (packed >> 16) != 0) noteOnAt = monotonicMs();
    return timed(longestMs, [&] { return inner_.shortMessage(packed); });
  }
  void prepare() override {
    timed(longestMs, [&] {
      inner_.prepare();
      return 0;
    });
  }
  std::string errorText(int code) override { return inner_.errorText(code); }

  double longestMs = 0;         // any call
  double longestBlockedMs = 0;  // a call that waited
  double openMs = 0, closeMs = 0;
  double noteOnAt = 0;  // when the last note-on was sent

 private:
  static long voluntarySwitches() {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return u.ru_nvcsw;
  }
  template <class F>
  int timed(double& longest, F call) {
    const long waits = voluntarySwitches();
    const double t0 = monotonicMs();
    const int code = call();
    const double took = monotonicMs() - t0;
    longest = std::max(longest, took);
    if (&longest == &longestMs && voluntarySwitches() != waits)
      longestBlockedMs = std::max(longestBlockedMs, took);
    return code;
  }
  MidiBackend& inner_;
};

// Answers one right answer after another and prints when each note was heard.
// warm: as soon as the previous note has gone quiet; cold: after 10 s
// without a note or any input (the synthesizer asleep, its output open);
// closed: after the output has closed for want of a user (20 s untouched);
// pointer: the same, with the pointer moved over the staff window 0.3 s
// before the click, as a hand on the mouse does.
void answerSeries(Application& app, const std::string& kind, JackEar& ear, TimedBackend& timed) {
  const bool closed = kind == "closed" || kind == "pointer";
  // The closed series take 20 s an answer: fewer of them.
  const int answers = std::getenv("FRETLARK_BENCH_ANSWERS")
                          ? std::max(1, std::atoi(std::getenv("FRETLARK_BENCH_ANSWERS")))
                      : closed ? 6
                               : 20;
  waitMs(closed ? 20000 : 1000);  // the SoundFont is loaded and the output started
  for (int i = 0; i < answers; ++i) {
    if (kind == "warm") {
      while (!ear.quietFor(100)) waitMs(10);
    } else if (i > 0) {
      waitMs(closed ? 20000 : 10000);
    }
    if (kind == "pointer") {
      QWidget& staff = app.forms.get<Form1>();
      QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), QPointF(10, 10), Qt::NoButton,
                       Qt::NoButton, Qt::NoModifier);
      QCoreApplication::sendEvent(&staff, &move);
      waitMs(300);
    }
    ear.arm();
    const double sent = monotonicMs();
    answerRight(app);  // returns after the note's pause
    const double heard = ear.heardAt();
    const std::string n = std::to_string(i);
    result(("answer_ms_" + n).c_str(), heard != 0 ? heard - sent : -1);
    if (heard == 0) continue;
    // Where the time goes: the program's own work up to the note-on, the
    // wait for the audio cycle that carries it, the instrument sample's
    // lead-in before it passes -80 dBFS, and the server's playback latency.
    result(("part_program_" + n).c_str(), timed.noteOnAt - sent);
    result(("part_cycle_" + n).c_str(), ear.cycleAt() - timed.noteOnAt);
    result(("part_leadin_" + n).c_str(), ear.frameMs());
  }
  result("ui_stall_ms", timed.longestBlockedMs);
  result("ui_call_ms", timed.longestMs);
  result("open_ms", timed.openMs);
  result("floor_period_ms", ear.periodMs());
  result("floor_latency_ms", ear.latencyMs());
}

// The floor of an open audio output: a bare JACK client with two output
// ports connected to the speakers, whose process callback only clears them.
// The program's open output cannot cost less than this.
int jackFloor() {
  jack_client_t* client = jack_client_open("fretlark-floor", JackNoStartServer, nullptr);
  if (client == nullptr) return 1;
  static jack_port_t* ports[2];
  ports[0] = jack_port_register(client, "l", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
  ports[1] = jack_port_register(client, "r", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
  jack_set_process_callback(
      client,
      [](jack_nframes_t frames, void*) {
        for (jack_port_t* port : ports)
          std::memset(jack_port_get_buffer(port, frames), 0, sizeof(float) * frames);
        return 0;
      },
      nullptr);
  if (ports[0] == nullptr || ports[1] == nullptr || jack_activate(client) != 0) return 1;
  jack_connect(client, jack_port_name(ports[0]), "system:playback_1");
  jack_connect(client, jack_port_name(ports[1]), "system:playback_2");
  std::this_thread::sleep_for(std::chrono::seconds(2));
  const double cpu = cpuMs(), server = serverCpuMs();
  std::this_thread::sleep_for(std::chrono::seconds(10));
  result("idle_cpu_ms", cpuMs() - cpu);
  if (!std::isnan(server)) result("server_cpu_ms", serverCpuMs() - server);
  jack_client_close(client);
  return 0;
}

// One measurement in this process: the program as main() starts it, with the
// settings in `dir`, and the mode's figure taken at its moment.
int runMode(const std::string& mode, const QString& dir, int argc, char** argv) {
  const double start = processStartMs();
  // Start-up step by step, each from the process start: main (the dynamic
  // loader and static constructors before it), the application object (the
  // display's connection), the program object (the main window built), the
  // main window shown, the staff window loaded (the settings read, the port
  // opened, the first silent note), then the first paint.
  std::vector<std::pair<const char*, double>> steps{{"at_main_ms", monotonicMs()}};
  setenv("JACK_NO_START_SERVER", "1", 1);
  QApplication qtApp(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Fretlark"));
  QApplication::setApplicationDisplayName(QStringLiteral("Fretlark"));
  artwork::installFontSubstitutions();
  steps.emplace_back("at_qapplication_ms", monotonicMs());
  QtPlatform platform;
  auto midi = makeSystemMidiBackend();
  TimedBackend timed(*midi);
  // The ear listens from the start, so it is connected before the first answer.
  std::shared_ptr<JackEar> ear;
  if (mode.rfind("answers-", 0) == 0) ear = std::make_shared<JackEar>();
  auto program = std::make_unique<Application>(platform, timed, dir);
  Application& app = *program;
  steps.emplace_back("at_program_ms", monotonicMs());

  auto finish = [] { QTimer::singleShot(0, qApp, &QCoreApplication::quit); };
  FirstPaint<Form1> staffPainted([&](double at) {
    if (mode == "first-paint") {
      for (const auto& [key, when] : steps) result(key, when - start);
      result("first_paint_ms", at - start);
      result("peak_rss_kib", peakKiB());
      result("libraries", sharedLibraries());
    } else if (mode == "peak-rss") {
      answerRight(app);  // one note on the built-in synthesizer, its samples loaded
      waitMs(500);
      result("peak_rss_kib", peakKiB());
      result("shared_kib", statusKiB("RssShmem"));
    } else if (mode == "pause") {
      waitMs(1000);  // start-up's own work is done
      const double cpu = cpuMs(), wall = monotonicMs();
      pauseWithEvents(platform, app.trainer.pauseStart(), 1.8f);
      result("pause_cpu_ms", cpuMs() - cpu);
      result("pause_wall_ms", monotonicMs() - wall);
    } else if (mode == "idle" || mode == "idle-asleep") {
      // idle: 10 s from 2 s after start-up (the SoundFont loaded, the
      // output open and its synthesizer asleep); idle-asleep: 10 s once the
      // output has closed for want of a user.
      waitMs(mode == "idle-asleep" ? 20000 : 2000);
      const double cpu = cpuMs(), server = serverCpuMs();
      waitMs(10000);
      result("idle_cpu_ms", cpuMs() - cpu);
      if (!std::isnan(server)) result("server_cpu_ms", serverCpuMs() - server);
    } else if (mode.rfind("answers-", 0) == 0) {
      if (ear && ear->ok()) answerSeries(app, mode.substr(8), *ear, timed);
    } else if (mode == "fretboard") {
      waitMs(1000);
      FirstPaint<Form2>* boardPainted = nullptr;
      const double t0 = monotonicMs();
      boardPainted = new FirstPaint<Form2>([t0](double at) {
        result("fretboard_paint_ms", at - t0);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
      });
      app.forms.get<Form2>();
      result("fretboard_ms", monotonicMs() - t0);
      (void)boardPainted;
      return;  // quits at the board's first paint
    } else if (mode == "shutdown") {
      answerRight(app);  // the synthesizer is playing and its output runs
      const double t0 = monotonicMs();
      shutDown(app);  // every window, then the port
      midi.reset();
      result("shutdown_ms", monotonicMs() - t0);
      std::fflush(nullptr);
      std::_Exit(0);  // as the program ends: nothing more runs
    } else if (mode == "first-note") {
      // The earliest answer a guitarist can give, and when its note is heard.
      // Without a JACK server there is nothing to listen with, and no figure.
      if (auto ear = std::make_shared<JackEar>(); ear->ok()) {
        ear->arm();
        const double sent = monotonicMs();
        answerRight(app);  // returns after the note's pause; the ear notes the time
        auto* poll = new QTimer(qApp);
        QObject::connect(poll, &QTimer::timeout, [ear, poll, sent, start] {
          const double heard = ear->heardAt();
          if (heard == 0 && monotonicMs() - sent < 5000) return;
          poll->stop();
          if (heard != 0) {
            result("first_note_ms", heard - start);
            result("first_note_after_answer_ms", heard - sent);
          }
          QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        });
        poll->start(1);
        return;  // quits once the note is heard
      }
    } else if (mode == "latency") {
      answerRight(app);
      result("period_frames", BuiltinSynth::kPeriodSize);
      result("periods", BuiltinSynth::kPeriods);
      result("sample_rate", BuiltinSynth::kSampleRate);
      double rate = 0;
      if (const auto range = synthJackLatency(rate)) {
        result("jack_latency_min_frames", range->min);
        result("jack_latency_max_frames", range->max);
        result("jack_sample_rate", rate);
      }
    }
    finish();
  });

  // start(), in its two halves.
  program->showMainWindow();
  steps.emplace_back("at_main_window_shown_ms", monotonicMs());
  program->loadStaffWindow();
  steps.emplace_back("at_staff_window_ms", monotonicMs());
  const int code = QApplication::exec();
  program.reset();
  return code;
}

// ---------------------------------------------------------------------------
// The report

double median(std::vector<double> v) {
  if (v.empty()) return NAN;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The nearest-rank percentile.
double percentile(std::vector<double> v, double p) {
  if (v.empty()) return NAN;
  std::sort(v.begin(), v.end());
  const size_t rank = static_cast<size_t>(std::ceil(p / 100 * v.size()));
  return v[std::max<size_t>(rank, 1) - 1];
}

struct Series {
  std::vector<double> values;
  int failed = 0;
  void add(const Run& run, const char* key) {
    const auto it = run.values.find(key);
    if (run.ok && it != run.values.end())
      values.push_back(it->second);
    else
      ++failed;
  }
  double med() const { return median(values); }
  std::string spread(const char* unit, double scale = 1) const {
    if (values.empty()) return "no run finished";
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    char text[96];
    std::snprintf(text, sizeof text, "%.1f..%.1f %s, %zu runs%s", *lo * scale, *hi * scale, unit,
                  values.size(), failed ? " (some failed)" : "");
    return text;
  }
};

void row(const char* figure, const std::string& value, const std::string& floor,
         const std::string& ratio, const std::string& target, std::optional<bool> meets,
         const std::string& detail) {
  std::printf("%-46s %10s %9s %7s  %-24s %-4s %s\n", figure, value.c_str(), floor.c_str(),
              ratio.c_str(), target.c_str(), meets ? (*meets ? "yes" : "NO") : "", detail.c_str());
}

std::string fmt(double v, const char* unit, int decimals = 1) {
  if (std::isnan(v)) return "-";
  char text[48];
  std::snprintf(text, sizeof text, "%.*f %s", decimals, v, unit);
  return text;
}

QString programDir(QTemporaryDir& root, const char* name, const char* ini) {
  const QString dir = root.path() + "/" + name;
  QDir().mkpath(dir);
  QFile file(dir + "/Setup.ini");
  if (file.open(QIODevice::WriteOnly)) file.write(ini);
  return dir;
}

int report(const std::string& self, int runs, bool quick) {
  QTemporaryDir root;
  const std::string soundOn =
      programDir(root, "on", "[TonewellSetup]\nSnd=0\nDevice=0\nSound=24\n").toStdString();
  const std::string soundOff =
      programDir(root, "off", "[TonewellSetup]\nSnd=1\nDevice=0\nSound=24\n").toStdString();
  const std::string floor = self.substr(0, self.rfind('/') + 1) + "floor_bench";
  auto mode = [&](const char* m, const std::string& dir) {
    return spawnAndCollect({self, m, dir});
  };

  // The start-up's steps, from the process start (see runMode).
  static constexpr const char* kSteps[] = {
      "at_main_ms",         "at_qapplication_ms", "at_program_ms", "at_main_window_shown_ms",
      "at_staff_window_ms", "first_paint_ms",     "libraries"};
  std::map<std::string, Series> stepsFloor, stepsOff, stepsOn;
  Series floorPaint, floorRss, floorIdle, paintOff, paintOn, rss, rssOwn, rssOff, pauseCpu,
      pauseWall, idle, board, boardPaint, shutdown, firstNote, noteAfterAnswer;
  // Interleaved, so that a slow moment of the machine falls on every figure alike.
  for (int i = 0; i < runs; ++i) {
    std::fprintf(stderr, "run %d of %d\n", i + 1, runs);
    const Run f = spawnAndCollect({floor, "first-paint"});
    floorPaint.add(f, "first_paint_ms");
    floorRss.add(f, "peak_rss_kib");
    const Run off = mode("first-paint", soundOff);
    paintOff.add(off, "first_paint_ms");
    rssOff.add(off, "peak_rss_kib");
    const Run on = mode("first-paint", soundOn);
    paintOn.add(on, "first_paint_ms");
    for (const char* step : kSteps) {
      stepsFloor[step].add(f, step);
      stepsOff[step].add(off, step);
      stepsOn[step].add(on, step);
    }
    Run r = mode("peak-rss", soundOn);
    rss.add(r, "peak_rss_kib");
    r.values["own_kib"] = r.values["peak_rss_kib"] - r.values["shared_kib"];
    rssOwn.add(r, "own_kib");
    const Run p = mode("pause", soundOff);
    pauseCpu.add(p, "pause_cpu_ms");
    pauseWall.add(p, "pause_wall_ms");
    if (quick) continue;
    const Run b = mode("fretboard", soundOff);
    board.add(b, "fretboard_ms");
    boardPaint.add(b, "fretboard_paint_ms");
    shutdown.add(mode("shutdown", soundOn), "shutdown_ms");
    const Run n = mode("first-note", soundOn);
    firstNote.add(n, "first_note_ms");
    noteAfterAnswer.add(n, "first_note_after_answer_ms");
  }
  // The server's own cost, measured while the floor (no JACK client) idles.
  Series idleServer, asleep, asleepServer, serverAlone, jackIdle, jackServer;
  for (int i = 0; i < runs && !quick; ++i) {
    std::fprintf(stderr, "idle run %d of %d (10 s, then 30 s)\n", i + 1, runs);
    const Run on = mode("idle", soundOn);
    idle.add(on, "idle_cpu_ms");
    idleServer.add(on, "server_cpu_ms");
    const Run off = mode("idle-asleep", soundOn);
    asleep.add(off, "idle_cpu_ms");
    asleepServer.add(off, "server_cpu_ms");
    const double server = serverCpuMs();
    Run f = spawnAndCollect({floor, "idle"});
    if (!std::isnan(server)) f.values["server_cpu_ms"] = serverCpuMs() - server;
    floorIdle.add(f, "idle_cpu_ms");
    serverAlone.add(f, "server_cpu_ms");
    if (std::getenv("JACK_DEFAULT_SERVER") != nullptr) {
      const Run j = spawnAndCollect({self, "jack-floor"});
      jackIdle.add(j, "idle_cpu_ms");
      jackServer.add(j, "server_cpu_ms");
    }
  }
  // Answer after answer in one process each; every answer's note heard.
  struct Answers {
    std::vector<double> ms;
    int missed = 0;
    Run run;
  };
  std::map<std::string, Answers> answers;
  for (const char* kind : {"warm", "cold", "closed", "pointer"}) {
    if (quick) break;
    std::fprintf(stderr, "answers, %s (up to 8 minutes)\n", kind);
    Answers& a = answers[kind];
    a.run = spawnAndCollect({self, std::string("answers-") + kind, soundOn}, 900);
    for (const auto& [key, value] : a.run.values)
      if (key.rfind("answer_ms_", 0) == 0) {
        if (value >= 0)
          a.ms.push_back(value);
        else
          ++a.missed;
      }
  }
  const Run latency = quick ? Run{} : mode("latency", soundOn);

  const char* qpa = std::getenv("QT_QPA_PLATFORM");
  std::printf("\nFretlark benchmark report, %s, %u cores, Qt platform %s%s\n",
              QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm").toUtf8().constData(),
              std::thread::hardware_concurrency(), qpa ? qpa : "(default)",
              std::getenv("JACK_DEFAULT_SERVER") ? ", audio through a JACK server" : "");
  std::printf(
      "Medians of %d runs, each in a fresh process; the floor is a bare Qt main window "
      "with one painted child.%s\n\n",
      runs, quick ? " Quick: start-up, memory and pause only." : "");
  row("figure", "median", "floor", "ratio", "target", std::nullopt, "spread");
  auto ratio = [](double a, double b) { return b > 0 ? fmt(a / b, "x", 2) : "-"; };

  const double fOff = paintOff.med(), fOn = paintOn.med(), fFloor = floorPaint.med();
  row("start to first paint, staff window, sound off", fmt(fOff, "ms"), fmt(fFloor, "ms"),
      ratio(fOff, fFloor), "<= 1.5x floor", fOff <= 1.5 * fFloor, paintOff.spread("ms"));
  row("start to first paint, staff window, sound on", fmt(fOn, "ms"), fmt(fFloor, "ms"),
      ratio(fOn, fFloor), "within 10% of sound off", std::fabs(fOn - fOff) <= 0.1 * fOff,
      paintOn.spread("ms") + ", " + ratio(fOn, fOff) + " of sound off");
  // Where the start-up's time goes: each step's median, from the process start.
  const char* stepLabels[] = {"  ... process start -> main",
                              "  ... -> application object (display)",
                              "  ... -> main window built",
                              "  ... -> main window shown",
                              "  ... -> staff window (settings, port)",
                              "  ... -> first paint",
                              "  shared libraries mapped at first paint"};
  for (size_t i = 0; i < std::size(kSteps); ++i) {
    const bool count = std::strcmp(kSteps[i], "libraries") == 0;
    const auto cell = [&](std::map<std::string, Series>& steps) {
      return count ? fmt(steps[kSteps[i]].med(), "", 0) : fmt(steps[kSteps[i]].med(), "ms");
    };
    row(stepLabels[i], cell(stepsOff), cell(stepsFloor), "", "", std::nullopt,
        "sound on " + cell(stepsOn));
  }
  if (!firstNote.values.empty()) {
    row("first note heard, answered at first paint", fmt(firstNote.med(), "ms"), "", "", "",
        std::nullopt, firstNote.spread("ms") + " from start");
    row("  ... after the answer", fmt(noteAfterAnswer.med(), "ms"), "", "", "", std::nullopt,
        noteAfterAnswer.spread("ms"));
  }
  // Shared memory is the servers' (the JACK server maps its port buffers into
  // every client): counted in their processes, not the program's own.
  const double mb = rss.med() / 1024, floorMb = floorRss.med() / 1024;
  const double ownMb = rssOwn.med() / 1024;
  row("peak resident memory, built-in synth, a note", fmt(ownMb, "MB"), fmt(floorMb, "MB"),
      ratio(ownMb, floorMb), "< 90 MB", ownMb < 90,
      rssOwn.spread("MB", 1 / 1024.0) + ", shared memory left out");
  row("  ... with the servers' shared memory mapped", fmt(mb, "MB"), "", "", "", std::nullopt,
      fmt(mb - ownMb, "MB") + " shared, as the resident set counts it");
  row("peak resident memory, sound off, first paint", fmt(rssOff.med() / 1024, "MB"),
      fmt(floorMb, "MB"), ratio(rssOff.med() / 1024, floorMb), "", std::nullopt,
      rssOff.spread("MB", 1 / 1024.0));
  const double pc = pauseCpu.med();
  row("CPU time of a 1.8 s pause", fmt(pc, "ms"), "", "", "< 2% of 1.8 s (36 ms)", pc < 36,
      fmt(100 * pc / 1800, "%", 2) + " of its length; wall " + fmt(pauseWall.med(), "ms"));
  if (quick) return 0;
  const double ic = idle.med(), ia = asleep.med();
  // The server cycles with or without us; what it costs beyond that is ours.
  const double alone = serverAlone.values.empty() ? 0 : serverAlone.med();
  const double is = idleServer.med() - alone, as = asleepServer.med() - alone;
  const auto server = [&](double extra) {
    return std::isnan(extra) ? std::string()
                             : "; sound server +" + fmt(100 * extra / 10000, "%", 2) +
                                   " over its own " + fmt(100 * alone / 10000, "%", 2);
  };
  row("idle CPU, 2-12 s after start, output open", fmt(100 * ic / 10000, "%", 2),
      fmt(100 * floorIdle.med() / 10000, "%", 2), "", "", std::nullopt,
      idle.spread("ms CPU") + server(is));
  if (!jackIdle.values.empty())
    row("  floor: a bare JACK client, 2 ports", fmt(100 * jackIdle.med() / 10000, "%", 2), "", "",
        "", std::nullopt, jackIdle.spread("ms CPU") + server(jackServer.med() - alone));
  row("idle CPU, 10 s once the output has closed", fmt(100 * ia / 10000, "%", 2),
      fmt(100 * floorIdle.med() / 10000, "%", 2), "", "< 1% of a core (with server)",
      ia + (std::isnan(as) ? 0 : std::max(0.0, as)) < 100, asleep.spread("ms CPU") + server(as));
  const char* labels[][2] = {{"warm", "answer -> heard, right after the last note"},
                             {"cold", "answer -> heard, after 10 s idle"},
                             {"closed", "answer -> heard, 20 s untouched, output closed"},
                             {"pointer", "  ... the pointer moved 0.3 s before"}};
  double stall = 0, longestCall = 0, open = NAN, floorPeriod = NAN, floorLatency = NAN;
  for (const auto& [kind, label] : labels) {
    const Answers& a = answers[kind];
    const double med = median(a.ms), p95 = percentile(a.ms, 95);
    const bool targeted = std::strcmp(kind, "warm") == 0 || std::strcmp(kind, "cold") == 0;
    char detail[128];
    std::snprintf(detail, sizeof detail, "p95 %.1f ms, %zu answers%s", p95, a.ms.size(),
                  a.missed ? (", " + std::to_string(a.missed) + " not heard").c_str() : "");
    row(label, fmt(med, "ms"), "", "", targeted ? "median <= 15, p95 <= 25" : "",
        targeted ? std::optional<bool>(med <= 15 && p95 <= 25 && !a.missed && a.ms.size() >= 20)
                 : std::nullopt,
        a.ms.empty() ? "no answer heard (no JACK server?)" : detail);
    const auto get = [&a](const char* key) {
      const auto it = a.run.values.find(key);
      return it == a.run.values.end() ? NAN : it->second;
    };
    std::map<std::string, std::vector<double>> parts;
    for (const auto& [key, value] : a.run.values)
      for (const char* part : {"part_program_", "part_cycle_", "part_leadin_"})
        if (key.rfind(part, 0) == 0) parts[part].push_back(value);
    if (!parts.empty()) {
      char text[160];
      std::snprintf(text, sizeof text,
                    "medians: answer to note-on %.2f, to its audio cycle %.2f, sample lead-in "
                    "%.2f, playback latency %.2f ms",
                    median(parts["part_program_"]), median(parts["part_cycle_"]),
                    median(parts["part_leadin_"]), get("floor_latency_ms"));
      row("", "", "", "", "", std::nullopt, text);
    }
    if (!std::isnan(get("ui_stall_ms"))) stall = std::max(stall, get("ui_stall_ms"));
    if (!std::isnan(get("ui_call_ms"))) longestCall = std::max(longestCall, get("ui_call_ms"));
    if (!std::isnan(get("open_ms")))
      open = std::isnan(open) ? get("open_ms") : std::max(open, get("open_ms"));
    if (!std::isnan(get("floor_period_ms"))) floorPeriod = get("floor_period_ms");
    if (!std::isnan(get("floor_latency_ms"))) floorLatency = get("floor_latency_ms");
  }
  row("  audio floor beside it (JACK, as configured)", fmt(floorLatency, "ms", 2), "", "", "",
      std::nullopt,
      "playback latency of the output; a period is " + fmt(floorPeriod, "ms", 2) +
          ", so a note waits up to that for its cycle");
  row("longest UI-thread wait on the audio output", fmt(stall, "ms", 2), "", "", "<= 2 ms",
      stall <= 2,
      "calls that blocked, of every message and get-ready call in the answer series; the longest "
      "call of all " +
          fmt(longestCall, "ms", 2) + " (preempted); opening " + fmt(open, "ms", 2));
  row("open the fretboard (load and show)", fmt(board.med(), "ms"), "", "", "< 20 ms",
      board.med() < 20, board.spread("ms"));
  row("  ... to its first paint", fmt(boardPaint.med(), "ms"), "", "", "", std::nullopt,
      boardPaint.spread("ms"));
  const auto get = [&latency](const char* key) {
    const auto it = latency.values.find(key);
    return it == latency.values.end() ? NAN : it->second;
  };
  const double periodMs = 1000 * get("period_frames") / get("sample_rate");
  row("audio latency, configured (one period)", fmt(periodMs, "ms", 2), "", "", "<= 6 ms",
      periodMs <= 6,
      fmt(get("period_frames"), "frames", 0) + " x " + fmt(get("periods"), "periods", 0) + " at " +
          fmt(get("sample_rate"), "Hz", 0) + " = " +
          fmt(periodMs * get("periods"), "ms buffered", 2));
  const double jackMs = 1000 * get("jack_latency_max_frames") / get("jack_sample_rate");
  if (!std::isnan(jackMs))
    row("  through JACK (the server's own buffering)", fmt(jackMs, "ms", 2), "", "", "",
        std::nullopt, fmt(get("jack_latency_max_frames"), "frames of playback latency", 0));
  row("shut-down (shutDown with the port, backend)", fmt(shutdown.med(), "ms"), "", "", "< 300 ms",
      shutdown.med() < 300, shutdown.spread("ms"));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "jack-floor") == 0) return jackFloor();
  if (argc >= 3 && argv[1][0] != '-')
    return runMode(argv[1], QString::fromLocal8Bit(argv[2]), argc, argv);
  int runs = 5;
  bool quick = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--quick") == 0) {
      quick = true;
    } else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: %s [--runs N] [--quick] | MODE PROGRAM_DIR\n", argv[0]);
      return 2;
    }
  }
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return 1;
  self[n] = '\0';
  return report(self, runs, quick);
}
