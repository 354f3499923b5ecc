#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

#include "core/progress/answer_store.h"
#include "core/progress/answers_csv.h"
#include "core/progress/background_reader.h"
#include "support/qt_app.h"

namespace fretlark {
namespace {

AnswerRecord answer(int n) {
  AnswerRecord a;
  a.atMs = QDateTime(QDate(2026, 12, 13), QTime(9, 0)).toMSecsSinceEpoch() + n;
  a.study = StudyKind::Staff;
  a.staffEntry = 1 + n % 21;
  a.midiNote = 60;
  a.answer = QStringLiteral("answer %1 ").arg(n) + QString(40, QLatin1Char('x'));
  a.correct = n % 3 != 0;
  a.responseMs = 500 + n;
  return a;
}

// What the store told, from its worker thread.
struct Notices {
  std::mutex mutex;
  std::vector<std::pair<StoreFault, QString>> seen;
  AnswerStore::Notice callback() {
    return [this](StoreFault fault, const QString& text) {
      std::lock_guard lock(mutex);
      seen.emplace_back(fault, text);
    };
  }
  std::vector<std::pair<StoreFault, QString>> all() {
    std::lock_guard lock(mutex);
    return seen;
  }
};

// Short waits, so a fault shows at once; retries only when asked.
AnswerStoreOptions quick() {
  AnswerStoreOptions o;
  o.busyTimeoutMs = 50;
  o.retryMs = 60000;
  return o;
}

class ProgressFaults : public ::testing::Test {
 protected:
  void SetUp() override { testing::qtApp(); }
  QString file() const { return dir.path() + QStringLiteral("/progress.sqlite"); }
  // Rows already on disk before the fault.
  void writeRows(int first, int count) {
    AnswerStore store(file());
    for (int n = first; n < first + count; ++n) store.record(answer(n));
    ASSERT_TRUE(store.flush());
  }
  QTemporaryDir dir;
  Notices notices;
};

std::vector<int> numbers(const std::vector<AnswerRecord>& rows) {
  std::vector<int> out;
  for (const AnswerRecord& a : rows) out.push_back(a.responseMs - 500);
  return out;
}
std::vector<int> range(int first, int count) {
  std::vector<int> out;
  for (int n = first; n < first + count; ++n) out.push_back(n);
  return out;
}

// Another running copy holds the write lock: the answers wait in memory, one
// notice says why, and they reach the file once the lock is gone.
TEST_F(ProgressFaults, ALockedFileKeepsTheAnswersUntilItIsFree) {
  writeRows(0, 3);
  {
    QSqlDatabase other =
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
    other.setDatabaseName(file());
    ASSERT_TRUE(other.open());
    QSqlQuery hold(other);
    ASSERT_TRUE(hold.exec(QStringLiteral("BEGIN IMMEDIATE")));
    ASSERT_TRUE(hold.exec(QStringLiteral("DELETE FROM answers WHERE 0")));

    AnswerStore store(file(), notices.callback(), quick());
    for (int n = 3; n < 8; ++n) store.record(answer(n));
    EXPECT_FALSE(store.flush());
    for (int n = 8; n < 10; ++n) store.record(answer(n));
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(store.queued(), 7u);
    ASSERT_EQ(notices.all().size(), 1u) << "one notice, not one per try";
    EXPECT_EQ(notices.all()[0].first, StoreFault::Locked);
    EXPECT_TRUE(notices.all()[0].second.contains(QStringLiteral("another running copy")));
    EXPECT_EQ(numbers(store.answers({})), range(0, 3)) << "reading goes on under the lock";

    ASSERT_TRUE(hold.exec(QStringLiteral("COMMIT")));
    hold.finish();
    other.close();
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(numbers(store.answers({})), range(0, 10));
  }
  QSqlDatabase::removeDatabase(QStringLiteral("other"));
}

// Files that are no database: each is set aside under a new name with its
// bytes untouched, and a fresh file takes the answers.
TEST_F(ProgressFaults, ACorruptFileIsSetAsideAndAFreshOneStarts) {
  const QByteArray garbage[] = {
      QByteArray("this is not a database at all\n").repeated(200),
      QByteArray("SQLite format 3") + '\0' + QByteArray(4096 - 16, '\xff'),
  };
  for (const QByteArray& bytes : garbage) {
    SCOPED_TRACE(bytes.left(20).toStdString());
    QDir(dir.path()).removeRecursively();
    QDir().mkpath(dir.path());
    {
      QFile out(file());
      ASSERT_TRUE(out.open(QIODevice::WriteOnly));
      out.write(bytes);
    }
    Notices told;
    {
      AnswerStore store(file(), told.callback(), quick());
      for (int n = 0; n < 4; ++n) store.record(answer(n));
      EXPECT_TRUE(store.flush());
      store.record(answer(4));
      EXPECT_EQ(numbers(store.answers({})), range(0, 5));
    }
    const QStringList aside =
        QDir(dir.path()).entryList({QStringLiteral("progress.sqlite.damaged-*")}, QDir::Files);
    ASSERT_EQ(aside.size(), 1) << aside.join(' ').toStdString();
    QFile kept(dir.path() + '/' + aside[0]);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), bytes) << "set aside as it was";
    ASSERT_EQ(told.all().size(), 1u);
    EXPECT_EQ(told.all()[0].first, StoreFault::Corrupt);
    EXPECT_TRUE(told.all()[0].second.contains(aside[0]));
  }
}

// A folder the program cannot write: nothing throws, one notice, the caller
// goes on. Permissions do not stop root, so as root the folder is one that
// cannot exist (its parent is a file).
TEST_F(ProgressFaults, AnUnwritableFolderGivesOneNoticeAndTheCallerGoesOn) {
  QString folder = dir.path() + QStringLiteral("/locked");
  QDir().mkpath(folder);
  QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  const bool permissionsHold = ::access(folder.toLocal8Bit().constData(), W_OK) != 0;
  if (!permissionsHold) {
    QFile(dir.path() + QStringLiteral("/plain")).open(QIODevice::WriteOnly);
    folder = dir.path() + QStringLiteral("/plain/sub");
  }
  RecordProperty("folder", permissionsHold ? "read-only" : "beneath a file");
  {
    AnswerStore store(folder + QStringLiteral("/progress.sqlite"), notices.callback(), quick());
    for (int n = 0; n < 50; ++n) store.record(answer(n));
    EXPECT_FALSE(store.flush());
    store.record(answer(50));
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(store.queued(), 51u) << "kept in memory";
    EXPECT_TRUE(store.answers({}).empty());
    EXPECT_FALSE(store.reset());
  }
  QFile::setPermissions(dir.path() + QStringLiteral("/locked"),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  const auto seen = notices.all();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].first, StoreFault::Unwritable);
}

// A full disk, simulated with a file size limit (RLIMIT_FSIZE) just above
// what the files hold: every write past it fails as on a full disk. The rows
// already written stay, the new ones wait, and go in once there is room.
TEST_F(ProgressFaults, AFullDiskKeepsWrittenRowsAndTheNewOnesWait) {
  writeRows(0, 5);
  AnswerStore store(file(), notices.callback(), quick());
  ASSERT_EQ(numbers(store.answers({})), range(0, 5));

  struct rlimit before {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  const qint64 largest =
      std::max({QFileInfo(file()).size(), QFileInfo(file() + "-wal").size(), qint64(65536)});
  struct rlimit tight = before;
  tight.rlim_cur = static_cast<rlim_t>(largest);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
  for (int n = 5; n < 3005; ++n) store.record(answer(n));
  const bool flushedWhileFull = store.flush();
  store.record(answer(3005));
  store.flush();
  const auto whileFull = numbers(store.answers({}));
  setrlimit(RLIMIT_FSIZE, &before);
  signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(flushedWhileFull);
  // The batches that fitted went in whole and in order; no half batch, no gap.
  ASSERT_GE(whileFull.size(), 5u);
  EXPECT_EQ(whileFull, range(0, static_cast<int>(whileFull.size())));
  EXPECT_LT(whileFull.size(), 3006u);
  const auto seen = notices.all();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].first, StoreFault::Full) << seen[0].second.toStdString();
  EXPECT_TRUE(store.flush());
  EXPECT_EQ(numbers(store.answers({})), range(0, 3006));
}

// A folder that cannot be written, holding a file written with the log: its
// answers are still shown, though none can be added. As root, permissions do
// not hold, so the folder is mounted read-only over itself.
TEST_F(ProgressFaults, AReadOnlyFolderStillShowsItsAnswers) {
  const QString folder = dir.path() + QStringLiteral("/kept");
  const QString progress = folder + QStringLiteral("/progress.sqlite");
  {
    AnswerStore store(progress);
    for (int n = 0; n < 30; ++n) store.record(answer(n));
    ASSERT_TRUE(store.flush());
  }
  const QByteArray native = QFile::encodeName(folder);
  bool mounted = false;
  if (::geteuid() == 0) {
    if (::mount(native.constData(), native.constData(), nullptr, MS_BIND, nullptr) != 0)
      GTEST_SKIP() << "a read-only folder needs a bind mount as root, and mounting is not allowed";
    mounted = ::mount(nullptr, native.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                      nullptr) == 0;
    if (!mounted) {
      ::umount2(native.constData(), MNT_DETACH);
      GTEST_SKIP() << "the bind mount could not be made read-only";
    }
  } else {
    ASSERT_EQ(::chmod(native.constData(), 0500), 0);
  }
  {
    AnswerStore store(progress, notices.callback(), quick());
    EXPECT_EQ(numbers(store.answers({})), range(0, 30));
    EXPECT_EQ(store.entryStats({})[1].answers, 2);
    std::promise<std::vector<DayStats>> days;
    store.dayStatsLater({}, [&](std::vector<DayStats> d) { days.set_value(std::move(d)); });
    const auto shown = days.get_future().get();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].answers, 30);
    store.record(answer(30));
    EXPECT_FALSE(store.flush());
  }
  if (mounted)
    ::umount2(native.constData(), MNT_DETACH);
  else
    ::chmod(native.constData(), 0700);
  ASSERT_FALSE(notices.all().empty());
  EXPECT_EQ(notices.all()[0].first, StoreFault::Unwritable)
      << notices.all()[0].second.toStdString();
}

// After a full disk only some room comes free: the backlog goes in as
// batches that fit, oldest first, rather than as one that never does.
TEST(AnswerQueueRetry, PartialRoomTakesTheBatchesThatFitInOrder) {
  std::mutex mutex;
  std::size_t room = 0;
  std::vector<int> written;
  AnswerQueue queue({0, 60000},
                    [&](const std::deque<AnswerRecord>& batch) {
                      std::lock_guard lock(mutex);
                      if (batch.size() > room) return false;
                      room -= batch.size();
                      for (const AnswerRecord& a : batch) written.push_back(a.responseMs - 500);
                      return true;
                    },
                    {});
  for (int n = 0; n < 2000; ++n) queue.push(answer(n));
  queue.runAndWait([] {});
  EXPECT_EQ(queue.size(), 2000u) << "a full disk takes nothing";

  {
    std::lock_guard lock(mutex);
    room = 300;
  }
  // Each try after a fault takes half as many: a few tries find what fits.
  for (int attempt = 0; attempt < 20 && queue.size() > 1700; ++attempt) queue.runAndWait([] {});
  {
    std::lock_guard lock(mutex);
    EXPECT_EQ(written, range(0, 300));
    room = 100000;
  }
  queue.runAndWait([] {});
  EXPECT_EQ(queue.size(), 0u);
  std::lock_guard lock(mutex);
  EXPECT_EQ(written, range(0, 2000));
}

// What may not become the progress file: each refusal is told as what it is,
// the answers wait in memory, and whatever the path points at is untouched.
TEST_F(ProgressFaults, APlaceThatIsNoProgressFileIsLeftAsItIs) {
  const QString foreignDb = dir.path() + QStringLiteral("/other.db");
  {
    QSqlDatabase other =
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("foreign"));
    other.setDatabaseName(foreignDb);
    ASSERT_TRUE(other.open());
    ASSERT_TRUE(QSqlQuery(other).exec(QStringLiteral("CREATE TABLE mail (id INTEGER)")));
    other.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("foreign"));
  auto bytesOf = [](const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  const QByteArray foreignBytes = bytesOf(foreignDb);
  const QString nowhere = dir.path() + QStringLiteral("/nowhere/progress.sqlite");

  struct Case {
    const char* name;
    std::function<void(const QString& file)> make;
    const char* told;
  };
  const Case cases[] = {
      {"a FIFO", [](const QString& f) { ::mkfifo(QFile::encodeName(f).constData(), 0600); },
       "not a regular file"},
      {"a device", [](const QString& f) { QFile::link(QStringLiteral("/dev/null"), f); },
       "not a regular file"},
      {"a link to nowhere", [&](const QString& f) { QFile::link(nowhere, f); }, "does not exist"},
      {"a link to another program's database", [&](const QString& f) { QFile::link(foreignDb, f); },
       "another program's database"},
      {"another program's database", [&](const QString& f) { QFile::copy(foreignDb, f); },
       "another program's database"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(file());
    c.make(file());
    Notices told;
    {
      AnswerStore store(file(), told.callback(), quick());
      store.record(answer(0));
      EXPECT_FALSE(store.flush());
      EXPECT_EQ(store.queued(), 1u);
    }
    const auto seen = told.all();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, StoreFault::Unwritable);
    EXPECT_TRUE(seen[0].second.contains(QLatin1String(c.told))) << seen[0].second.toStdString();
    EXPECT_FALSE(QFileInfo::exists(nowhere)) << "nothing made where a link points";
    EXPECT_EQ(bytesOf(foreignDb), foreignBytes);
  }
}

// The history and its exports are their owner's alone: new files 0600, the
// folders the program makes 0700, SQLite's log and index files too.
TEST_F(ProgressFaults, TheFilesAndFoldersMadeAreTheOwnersAlone) {
  const QString nested = dir.path() + QStringLiteral("/share/fretlark/progress.sqlite");
  const QString csv = dir.path() + QStringLiteral("/answers.csv");
  auto mode = [](const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
  };
  const mode_t before = ::umask(022);
  {
    AnswerStore store(nested);
    store.record(answer(0));
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(mode(nested), 0600);
    EXPECT_EQ(mode(nested + QStringLiteral("-wal")), 0600);
    EXPECT_EQ(mode(nested + QStringLiteral("-shm")), 0600);
    ASSERT_TRUE(store.exportCsv(csv, {}));
  }
  ::umask(before);
  EXPECT_EQ(mode(dir.path() + QStringLiteral("/share")), 0700);
  EXPECT_EQ(mode(dir.path() + QStringLiteral("/share/fretlark")), 0700);
  EXPECT_EQ(mode(csv), 0600);
}

// A cell that a spreadsheet would take for a formula is exported as text.
TEST(AnswersCsv, FreeTextNeverStartsAFormula) {
  const std::pair<QString, QString> cases[] = {
      {"C", "C"},
      {"fret 3 string 2", "fret 3 string 2"},
      {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
      {"+1", "\"'+1\""},
      {"-2+3", "\"'-2+3\""},
      {"@SUM(A1)", "\"'@SUM(A1)\""},
      {"\tcmd", "\"'\tcmd\""},
      {"\rcmd", "\"'\rcmd\""},
      {"a,b", "\"a,b\""},
      {"C=D", "C=D"},
  };
  for (const auto& [text, field] : cases)
    EXPECT_EQ(csvTextField(text), field) << text.toStdString();
}

// The chart's scan has a thread of its own: while it runs, the writes and the
// other queries go on, and a later scan or the end cancels it.
TEST_F(ProgressFaults, TheChartsScanNeverHoldsUpTheStoreAndTheEndCancelsIt) {
  writeRows(0, 3000);
  std::promise<void> scanning, release;
  std::shared_future<void> released = release.get_future().share();
  {
    AnswerStore store(file());
    store.dayStatsLater({}, [&](std::vector<DayStats> days) {
      EXPECT_EQ(days.size(), 1u);
      scanning.set_value();
      released.wait();  // the scan's thread held up, as a long scan holds it
    });
    scanning.get_future().wait();
    for (int n = 3000; n < 3010; ++n) store.record(answer(n));
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.entryStats({})[1].answers, 20);
    EXPECT_EQ(numbers(store.answers({})), range(0, 3010));
    release.set_value();

    // A cancelled scan gives nothing; the one asked last gives the days.
    std::atomic<bool> cancelled{true};
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("scan"));
    db.setDatabaseName(file());
    ASSERT_TRUE(db.open());
    AnswerQueries q(db, [](const QSqlError&) {});
    EXPECT_FALSE(q.dayStats({}, cancelled).has_value());
    cancelled = false;
    ASSERT_TRUE(q.dayStats({}, cancelled).has_value());
    EXPECT_EQ(q.dayStats({}, cancelled)->front().answers, 3010);
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("scan"));

  // A scan that would run for ever: a new job and the end both stop it.
  std::atomic<int> stopped{0};
  auto runForever = [&](std::promise<void>& started) {
    return [&](QSqlDatabase&, const std::atomic<bool>& cancelled) {
      started.set_value();
      while (!cancelled) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      ++stopped;
    };
  };
  std::promise<void> firstStarted, lastStarted, secondRan;
  {
    BackgroundReader reader(file());
    reader.replace(runForever(firstStarted));
    firstStarted.get_future().wait();
    reader.replace([&](QSqlDatabase& db, const std::atomic<bool>&) {
      EXPECT_TRUE(db.isOpen());
      secondRan.set_value();
    });
    secondRan.get_future().wait();
    EXPECT_EQ(stopped.load(), 1) << "the new job cancelled the running one";
    reader.replace(runForever(lastStarted));
    lastStarted.get_future().wait();
  }
  EXPECT_EQ(stopped.load(), 2) << "the end cancelled the running one";
}

// Another copy of the program on the same file, started and ended while this
// one writes: every answer of both is in the file once both have ended, and
// the file alone holds them (no log left beside it).
void twoCopiesLoseNothing(const QString& file, int& next) {
  const auto copy = [&](int first, int count) {
    QProcess p;
    p.start(QStringLiteral(PROGRESS_COPY), {file, QString::number(first), QString::number(count)});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << "the other copy crashed";
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  };
  const int start = next;
  {
    AnswerStore store(file);
    for (int i = 0; i < 10; ++i) store.record(answer(next++));
    ASSERT_TRUE(store.flush());
    copy(next, 10);
    next += 10;
    for (int i = 0; i < 10; ++i) store.record(answer(next++));
    ASSERT_TRUE(store.flush());
    copy(next, 10);
    next += 10;
    for (int i = 0; i < 10; ++i) store.record(answer(next++));
    ASSERT_TRUE(store.flush());
  }
  EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral("-wal")));
  AnswerStore reader(file);
  const auto rows = numbers(reader.answers({}));
  std::vector<int> sorted = rows;
  std::sort(sorted.begin(), sorted.end());
  ASSERT_GE(sorted.size(), static_cast<std::size_t>(next - start));
  EXPECT_EQ(std::vector<int>(sorted.end() - (next - start), sorted.end()),
            range(start, next - start));
}

TEST_F(ProgressFaults, TwoCopiesOnOneFileLoseNothing) {
  int next = 0;
  twoCopiesLoseNothing(file(), next);
}

// A full tmpfs of 1 MB under the file, its index file and its log: SQLite
// must meet the full disk as an error, never as SIGBUS, and the answers go
// in once room is freed, as far as it goes.
TEST_F(ProgressFaults, AFullTmpfsNeverKillsTheProgramAndFreedRoomTakesAnswers) {
  const QString mountPoint = dir.path() + QStringLiteral("/tmpfs");
  QDir().mkpath(mountPoint);
  if (::geteuid() != 0 || ::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0,
                                  "size=1m,mode=0700") != 0)
    GTEST_SKIP() << "mounting a 1 MB tmpfs needs root and the right to mount (CI runs as root)";
  struct Unmount {
    QString at;
    ~Unmount() { ::umount2(QFile::encodeName(at).constData(), MNT_DETACH); }
  } unmount{mountPoint};
  const QString progress = mountPoint + QStringLiteral("/progress.sqlite");
  const QString filler = mountPoint + QStringLiteral("/filler");

  int next = 0;
  twoCopiesLoseNothing(progress, next);
  const int before = next;
  {
    AnswerStore store(progress, notices.callback(), quick());
    {
      QFile fill(filler);
      ASSERT_TRUE(fill.open(QIODevice::WriteOnly));
      const QByteArray block(4096, 'f');
      while (fill.write(block) == block.size() && fill.flush()) {
      }
    }
    for (int i = 0; i < 1500; ++i) store.record(answer(next++));
    EXPECT_FALSE(store.flush());
    // Another copy on the full disk fails to save, but does not crash.
    QProcess other;
    other.start(QStringLiteral(PROGRESS_COPY),
                {progress, QStringLiteral("90000"), QStringLiteral("50")});
    ASSERT_TRUE(other.waitForFinished(30000));
    EXPECT_EQ(other.exitStatus(), QProcess::NormalExit) << "the other copy crashed";
    ASSERT_FALSE(notices.all().empty());
    EXPECT_EQ(notices.all()[0].first, StoreFault::Full) << notices.all()[0].second.toStdString();

    // 64 KB freed: some batches fit, oldest first.
    ASSERT_TRUE(QFile::resize(filler, std::max<qint64>(0, QFileInfo(filler).size() - 64 * 1024)));
    for (int attempt = 0; attempt < 15; ++attempt) store.flush();
    std::vector<int> saved;
    for (int n : numbers(store.answers({})))
      if (n >= before && n < before + 1500) saved.push_back(n);
    std::sort(saved.begin(), saved.end());
    EXPECT_FALSE(saved.empty()) << "nothing saved after 64 KB were freed";
    EXPECT_LT(saved.size(), 1500u);
    EXPECT_EQ(saved, range(before, static_cast<int>(saved.size()))) << "oldest first, no gap";

    QFile::remove(filler);
    EXPECT_TRUE(store.flush());
    const auto all = numbers(store.answers({}));
    std::vector<int> mine;
    for (int n : all)
      if (n >= before && n < before + 1500) mine.push_back(n);
    std::sort(mine.begin(), mine.end());
    EXPECT_EQ(mine, range(before, 1500));
  }
  EXPECT_FALSE(QFileInfo::exists(progress + QStringLiteral("-wal")));
}

}  // namespace
}  // namespace fretlark
