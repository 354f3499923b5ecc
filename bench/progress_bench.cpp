// The progress file's figures: what recording an answer costs the caller's
// thread, how large the file grows, and how long the Progress window takes to
// open on a large file, a filter change while the chart scans, the ending
// during a scan, and what Export CSV costs. Prints a small report.
//   progress_bench [ANSWERS]   (default 100000)

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/progress/answer_store.h"
#include "core/progress/progress_keeper.h"
#include "core/progress/progress_schema.h"
#include "core/trainer/memory_draw.h"
#include "gui/app/application.h"
#include "gui/app/main_window.h"
#include "gui/windows/progress/progress_window.h"
#include "testing/recording_backend.h"
#include "testing/scripted_platform.h"

using namespace fretlark;
using Clock = std::chrono::steady_clock;

namespace {

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t i =
      std::min(values.size() - 1, static_cast<std::size_t>(p * (values.size() - 1) + 0.5));
  return values[i];
}

// A guitarist's mix: a third each of staff, guess and uncover answers over
// ninety days, mostly right, times around two seconds.
AnswerRecord someAnswer(std::mt19937_64& gen, qint64 start, int n, int total) {
  std::uniform_int_distribution<int> study(0, 2), entry(1, 21), fret(0, 12), row(0, 5),
      ms(400, 6000), right(0, 3);
  AnswerRecord a;
  a.atMs = start + static_cast<qint64>(n) * (90LL * 86400 * 1000 / total);
  a.study = static_cast<StudyKind>(study(gen));
  if (a.study == StudyKind::Staff) {
    a.staffEntry = entry(gen);
    a.midiNote = 40 + a.staffEntry;
    a.answer = QStringLiteral("G");
    a.source = AnswerSource::AnswerButton;
  } else {
    a.fret = fret(gen);
    a.stringRow = row(gen);
    a.staffEntry = a.study == StudyKind::Guess ? entry(gen) : 0;
    a.answer = QStringLiteral("fret %1 string %2").arg(a.fret).arg(a.stringRow);
    a.source = AnswerSource::FretboardPress;
  }
  a.correct = right(gen) != 0;
  a.responseMs = ms(gen);
  return a;
}

// The process's resident memory now, and its peak since the last reset, in MB.
double memoryMb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::stod(line.substr(std::string(field).size())) / 1024;
  return 0;
}
void resetPeakMemory() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

qint64 sizeOf(const QString& file) {
  qint64 total = 0;
  for (const char* suffix : {"", "-wal", "-shm"}) total += QFileInfo(file + suffix).size();
  return total;
}

// The same answer as the trainer hands it over: judged, its question shown
// some seconds before it came.
JudgedAnswer judgedOf(const AnswerRecord& a) {
  JudgedAnswer j;
  j.answer.source = a.source;
  j.answer.name = a.answer;
  if (a.hasCell()) j.answer.cell = FretCell{a.fret, a.stringRow};
  j.answer.time = 43200.0f + static_cast<float>(a.responseMs) / 1000.0f;
  j.shownAt = 43200.0f;
  j.study = a.study;
  j.staffEntry = a.staffEntry;
  j.midiNote = a.midiNote;
  j.right = a.correct;
  return j;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qt(argc, argv);
  const int total = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 100000;
  QTemporaryDir dir;
  const QString file = dir.path() + QStringLiteral("/progress.sqlite");
  std::mt19937_64 gen(15);
  const qint64 start = QDateTime::currentMSecsSinceEpoch() - 90LL * 86400 * 1000;

  // Recording: each call timed on its own, as the trainer makes it (one judged
  // answer at a time, turned into its row and queued).
  std::vector<double> micros;
  micros.reserve(total);
  {
    ProgressKeeper keeper([&file] { return file; }, {});
    for (int n = 0; n < total; ++n) {
      const AnswerRecord a = someAnswer(gen, start, n, total);
      const JudgedAnswer judged = judgedOf(a);
      const auto t0 = Clock::now();
      keeper.record(judged, a.atMs, a.instrument);
      micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
      // Far quicker than any player, the loop would outrun the writer, and the
      // queue keeps only its latest answers: each batch is written before the next.
      if ((n + 1) % 20000 == 0) keeper.flush();
    }
    keeper.flush();
  }
  std::printf(
      "recording a judged answer on the UI thread, %d answers: median %.2f us, p95 %.2f us, "
      "p99.9 %.1f us, max %.1f us (target < 500 us)\n",
      total, percentile(micros, 0.5), percentile(micros, 0.95), percentile(micros, 0.999),
      percentile(micros, 1.0));
  std::printf("file size with %d answers: %.2f MB (target < 10 MB at 100000)\n", total,
              sizeOf(file) / 1e6);

  // Where the window's time goes: its three queries on a store just opened.
  {
    AnswerStore store(file);
    AnswerStore::Filter filter;
    const auto t0 = Clock::now();
    store.flush();  // opens the file
    const auto t1 = Clock::now();
    store.cellStats(filter, Instrument::standard());
    const auto t2 = Clock::now();
    store.entryStats(filter);
    const auto t3 = Clock::now();
    const auto days = store.dayStats(filter);
    const auto t4 = Clock::now();
    auto ms = [](auto a, auto b) {
      return std::chrono::duration<double, std::milli>(b - a).count();
    };
    int rows = 0;
    for (const auto& day : days) rows += day.answers;
    std::printf(
        "  of which: opening the file %.1f ms, positions %.1f ms, staff notes %.1f ms, "
        "%zu days %.1f ms (%d answers in the file)\n",
        ms(t0, t1), ms(t1, t2), ms(t2, t3), days.size(), ms(t3, t4), rows);
  }

  // The window, opened on that file: from the menu item to its first paint.
  ScriptedPlatform platform;
  RecordingBackend midi;
  Application program(platform, midi, dir.path());
  program.showMainWindow();
  program.loadStaffWindow();
  std::vector<double> opens, charts;
  // Each opening waits for the chart's scan: fewer of them on a large file.
  const int runs = total > 1000000 ? 3 : 7;
  for (int run = 0; run < runs; ++run) {
    const auto t0 = Clock::now();
    program.mainWindow().progressAction()->trigger();
    ProgressForm* form = program.forms.loaded<ProgressForm>();
    if (!form) return 1;
    form->repaint();
    opens.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    while (!form->chartUpToDate()) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    form->repaint();
    charts.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    program.forms.unload<ProgressForm>();
    QApplication::processEvents();
  }
  // Opening: from the menu item to the first paint with both heat maps.
  std::printf(
      "Progress window open with %d answers: median %.1f ms, first %.1f ms, max %.1f ms "
      "(target < 150 ms)\n",
      total, percentile(opens, 0.5), opens.front(), percentile(opens, 1.0));
  std::printf("  the day-by-day chart filled in %.1f ms after the click (median)\n",
              percentile(charts, 0.5));

  auto msSince = [](Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  };
  // The filters changed while the chart still scans: the heat maps' queries
  // run beside the scan, which the change cancels.
  {
    program.mainWindow().progressAction()->trigger();
    ProgressForm* form = program.forms.loaded<ProgressForm>();
    if (!form) return 1;
    std::vector<double> changes;
    for (int i = 1; i <= 6; ++i) {
      const auto t0 = Clock::now();
      if (i % 2)
        form->StudyFilter->setCurrentIndex(i % form->StudyFilter->count());
      else
        form->PeriodFilter->setCurrentIndex(i % form->PeriodFilter->count());
      form->repaint();
      changes.push_back(msSince(t0));
    }
    std::printf(
        "filter change while the chart scans, %d answers: median %.1f ms, max %.1f ms "
        "(target < 200 ms)\n",
        total, percentile(changes, 0.5), percentile(changes, 1.0));
    program.forms.unload<ProgressForm>();
    QApplication::processEvents();
  }

  // The ending (a terminate signal, Esc, closing the window) with a scan
  // running: the scan is cancelled, the queue written, the log folded back.
  {
    ProgressKeeper keeper([&file] { return file; }, {});
    keeper.store().dayStatsLater({}, [](std::vector<AnswerStore::DayStats>) {});
    keeper.store().flush();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the scan under way
    const auto t0 = Clock::now();
    keeper.close();
    std::printf("ending while the chart scans, %d answers: %.1f ms (target < 300 ms)\n", total,
                msSince(t0));
  }

  // Export CSV: the rows are written as they are read, so memory stays level.
  {
    AnswerStore store(file);
    store.flush();
    const double before = memoryMb("VmRSS:");
    resetPeakMemory();
    const auto t0 = Clock::now();
    const bool written = store.exportCsv(dir.path() + QStringLiteral("/export.csv"), {});
    const double seconds = msSince(t0) / 1000;
    const double peak = memoryMb("VmHWM:");
    std::printf(
        "Export CSV of %d answers: %s in %.1f s, %.1f MB; memory %.0f MB before, peak %.0f MB "
        "(+%.0f MB)\n",
        total, written ? "written" : "FAILED", seconds,
        QFileInfo(dir.path() + QStringLiteral("/export.csv")).size() / 1e6, before, peak,
        peak - before);
  }

  // The memory states: built by replaying every answer at the first open of
  // a file that has none (a file from before them), then loaded from their
  // table at later opens. Both run on the store's worker; the wall clock of
  // store.memory() is what a window waiting for them would wait.
  {
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("b"));
      db.setDatabaseName(file);
      db.open();
      QSqlQuery(db).exec(QStringLiteral("DELETE FROM memory_progress"));
      db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("b"));
    std::vector<double> replays, loads;
    std::size_t items = 0;
    for (int round = 0; round < 5; ++round) {
      {
        AnswerStore store(file);
        const auto t0 = Clock::now();
        const std::optional<MemoryModel> model = store.memory();
        replays.push_back(msSince(t0));
        items = model ? model->items() : 0;
      }
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("b"));
      db.setDatabaseName(file);
      db.open();
      QSqlQuery(db).exec(QStringLiteral("DELETE FROM memory_progress"));
      db.close();
      db = QSqlDatabase();
      QSqlDatabase::removeDatabase(QStringLiteral("b"));
    }
    {
      AnswerStore store(file);
      store.memory();  // built once more, and written
    }
    for (int round = 0; round < 5; ++round) {
      AnswerStore store(file);
      const auto t0 = Clock::now();
      store.memory();
      loads.push_back(msSince(t0));
    }
    std::printf(
        "memory states of %d answers (%zu items): replayed at first open median %.0f ms, slowest "
        "%.0f ms (target 1 s); loaded from their table median %.1f ms\n",
        total, items, percentile(replays, 0.5), percentile(replays, 1.0), percentile(loads, 0.5));
  }

  // A file of the version before instruments, opened by this program for the
  // first time: its answers become the standard guitar's and the position
  // indexes are built again with the instrument first, once, on the worker.
  {
    const QString old = dir.path() + QStringLiteral("/version4.sqlite");
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("v4"));
      db.setDatabaseName(old);
      db.open();
      prepareProgressFile(db, 4);
      QSqlQuery q(db);
      q.exec(QStringLiteral("BEGIN"));
      q.prepare(QStringLiteral(
          "INSERT INTO answers (at_ms, study, staff_entry, midi_note, fret, string_row, answer, "
          "correct, response_ms, source) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
      std::mt19937_64 oldGen(15);
      for (int n = 0; n < total; ++n) {
        const AnswerRecord a = someAnswer(oldGen, start, n, total);
        for (const QVariant& v :
             {QVariant(a.atMs), QVariant(static_cast<int>(a.study)), QVariant(a.staffEntry),
              QVariant(a.midiNote), QVariant(a.fret), QVariant(a.stringRow), QVariant(a.answer),
              QVariant(a.correct ? 1 : 0), QVariant(a.responseMs),
              QVariant(static_cast<int>(a.source))})
          q.addBindValue(v);
        q.exec();
      }
      QSqlQuery(db).exec(QStringLiteral("COMMIT"));
      q.finish();
      // The step alone, as the store's worker runs it when it opens the file.
      const auto t0 = Clock::now();
      const bool stepped = !prepareProgressFile(db);
      std::printf(
          "a file of the version before instruments, %d answers, brought up to date: %s in "
          "%.2f s (once, at its first open, on the store's worker)\n",
          total, stepped ? "done" : "FAILED", msSince(t0) / 1000);
      db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("v4"));
    QFile::remove(old);
  }

  // Practise by Memory: a draw reads the states in memory, never the file.
  {
    ProgressKeeper keeper([&file] { return file; }, {});
    keeper.store().memory();  // loaded
    std::uniform_real_distribution<float> uniform(0.0f, 1.0f);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    std::vector<double> draws;
    int shown = 0;
    for (int i = 0; i < 1000; ++i) {
      const StudyKind study = i % 2 ? StudyKind::Staff : StudyKind::Guess;
      const auto d0 = Clock::now();
      keeper.readMemory([&](const MemoryModel& m) {
        shown = memoryStaffEntry(study, Instrument::standard(), m, now, uniform(gen), shown)
                    .value_or(0);
      });
      draws.push_back(std::chrono::duration<double, std::micro>(Clock::now() - d0).count());
    }
    std::printf("Practise by Memory draw: median %.1f us, 99th percentile %.1f us (target 1 ms)\n",
                percentile(draws, 0.5), percentile(draws, 0.99));
  }
  return 0;
}
