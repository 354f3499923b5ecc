#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <mutex>

#include "core/progress/answer_store.h"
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
  EXPECT_EQ(whileFull, range(0, 5)) << "the written rows stay, no half batch";
  const auto seen = notices.all();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].first, StoreFault::Full) << seen[0].second.toStdString();
  EXPECT_TRUE(store.flush());
  EXPECT_EQ(numbers(store.answers({})), range(0, 3006));
}

}  // namespace
}  // namespace fretlark
