#include "core/progress/answer_store.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <atomic>
#include <future>

namespace fretlark {

namespace {

// Answers held in memory while the file cannot take them; past this, the
// oldest go first.
constexpr std::size_t kMaxQueued = 100000;
constexpr std::size_t kBatchSize = 512;

// SQLite's primary result codes that tell the faults apart.
enum SqliteCode : int {
  kPerm = 3,
  kBusy = 5,
  kLocked = 6,
  kReadOnly = 8,
  kIoErr = 10,
  kCorrupt = 11,
  kFull = 13,
  kCantOpen = 14,
  kNotADb = 26,
};

QString newConnectionName() {
  static std::atomic<int> count{0};
  return QStringLiteral("fretlark-progress-%1").arg(count.fetch_add(1));
}

// The schema, one step per version: a file of any earlier version is brought
// up to date step by step, each step in its own transaction.
struct MigrationStep {
  int version;
  std::vector<const char*> statements;
};
const std::vector<MigrationStep>& migrationSteps() {
  static const std::vector<MigrationStep> steps = {
      {1,
       {"CREATE TABLE answers ("
        " id INTEGER PRIMARY KEY,"
        " at_ms INTEGER NOT NULL,"
        " study INTEGER NOT NULL,"
        " staff_entry INTEGER NOT NULL DEFAULT 0,"
        " midi_note INTEGER NOT NULL DEFAULT 0,"
        " fret INTEGER NOT NULL DEFAULT -1,"
        " string_row INTEGER NOT NULL DEFAULT -1,"
        " answer TEXT NOT NULL DEFAULT '',"
        " correct INTEGER NOT NULL,"
        " response_ms INTEGER NOT NULL,"
        " source INTEGER NOT NULL)"}},
      // The window asks for the latest answers of each position and note.
      {2,
       {"CREATE INDEX answers_by_cell ON answers (fret, string_row, at_ms)",
        "CREATE INDEX answers_by_entry ON answers (staff_entry, at_ms)"}},
  };
  return steps;
}

// The staff entries 1..21, each the index and the one key of its place.
std::vector<std::pair<int, std::vector<int>>> staffEntryKeys() {
  std::vector<std::pair<int, std::vector<int>>> keys;
  for (int entry = 1; entry <= 21; ++entry) keys.push_back({entry, {entry}});
  return keys;
}

// The WHERE clause of a filter, with its values bound by name.
QString whereClause(const AnswerStore::Filter& filter, const QString& extra = {}) {
  QStringList parts;
  if (!extra.isEmpty()) parts << extra;
  if (filter.study) parts << QStringLiteral("study = :study");
  if (filter.sinceMs > 0) parts << QStringLiteral("at_ms >= :since");
  return parts.isEmpty() ? QString()
                         : QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
}

void bindFilter(QSqlQuery& query, const AnswerStore::Filter& filter) {
  if (filter.study) query.bindValue(QStringLiteral(":study"), static_cast<int>(*filter.study));
  if (filter.sinceMs > 0) query.bindValue(QStringLiteral(":since"), filter.sinceMs);
}

QString csvField(const QString& text) {
  if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
      !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
    return text;
  QString quoted = text;
  quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

}  // namespace

AnswerStore::AnswerStore(QString file, Notice notice, Options options)
    : file_(std::move(file)),
      notice_(std::move(notice)),
      options_(options),
      connection_(newConnectionName()) {
  worker_ = std::thread([this] { run(); });
}

AnswerStore::~AnswerStore() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  worker_.join();
  QSqlDatabase::removeDatabase(connection_);
}

void AnswerStore::record(const AnswerRecord& answer) {
  bool wake;
  {
    std::lock_guard lock(mutex_);
    if (pending_.size() >= kMaxQueued) pending_.pop_front();
    pending_.push_back(answer);
    // The worker sleeps until the first answer of a batch, and again once a
    // batch is full; in between it is gathering and needs no call.
    wake = pending_.size() == 1 || pending_.size() == kBatchSize;
  }
  if (wake) wake_.notify_one();
}

std::size_t AnswerStore::queued() const {
  std::lock_guard lock(mutex_);
  return pending_.size();
}

bool AnswerStore::flush() {
  runOnWorker([] {});
  return queued() == 0;
}

void AnswerStore::runOnWorker(std::function<void()> task) {
  std::promise<void> done;
  std::future<void> finished = done.get_future();
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back([&task, &done] {
      task();
      done.set_value();
    });
  }
  wake_.notify_one();
  finished.wait();
}

void AnswerStore::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (tasks_.empty() && !stop_) {
      if (pending_.empty())
        wake_.wait(lock, [this] { return stop_ || !tasks_.empty() || !pending_.empty(); });
      if (!pending_.empty() && tasks_.empty() && !stop_) {
        // Gather a batch; after a fault, wait a while before the next try.
        const int waitMs = failing_ ? options_.retryMs : options_.batchWaitMs;
        wake_.wait_for(lock, std::chrono::milliseconds(waitMs), [this] {
          return stop_ || !tasks_.empty() || (!failing_ && pending_.size() >= kBatchSize);
        });
      }
    }
    // Taken whole, so a study's record() never waits while a batch is copied.
    std::deque<AnswerRecord> batch;
    batch.swap(pending_);
    std::vector<std::function<void()>> tasks;
    tasks.swap(tasks_);
    const bool stopping = stop_;
    lock.unlock();

    const bool written = batch.empty() || write(batch);
    if (written) batch.clear();
    lock.lock();
    failing_ = !written;
    if (!written) {
      // Back in front of anything that arrived meanwhile, oldest first.
      for (AnswerRecord& a : pending_) batch.push_back(std::move(a));
      pending_.swap(batch);
      while (pending_.size() > kMaxQueued) pending_.pop_front();
    }
    lock.unlock();
    for (auto& task : tasks) task();
    lock.lock();
    if (stopping && tasks_.empty()) break;
  }
  lock.unlock();
  closeConnection();
}

void AnswerStore::tell(StoreFault fault, const QString& text) {
  if (!told_.insert(fault).second) return;
  if (notice_) notice_(fault, text);
}

void AnswerStore::closeConnection() {
  {
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (db.isValid()) db.close();
  }
  open_ = false;
}

bool AnswerStore::ensureOpen() {
  if (open_) return true;
  setAsideOnce_ = false;
  if (openAndMigrate()) return true;
  // A corrupt file was set aside in the attempt: start the fresh one now.
  if (setAsideOnce_) {
    setAsideOnce_ = false;
    return openAndMigrate();
  }
  return false;
}

bool AnswerStore::openAndMigrate() {
  QSqlDatabase db = QSqlDatabase::database(connection_, false);
  if (!db.isValid()) {
    db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db.setDatabaseName(file_);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(options_.busyTimeoutMs));
  }
  QDir().mkpath(QFileInfo(file_).absolutePath());
  if (!db.open()) {
    fail(db.lastError().nativeErrorCode().toInt(), db.lastError().text());
    return false;
  }
  open_ = true;
  if (!migrate()) {
    closeConnection();
    return false;
  }
  return true;
}

bool AnswerStore::migrate() {
  QSqlDatabase db = QSqlDatabase::database(connection_, false);
  QSqlQuery query(db);
  auto failed = [&](QSqlQuery& q) {
    fail(q.lastError().nativeErrorCode().toInt(), q.lastError().text());
    return false;
  };
  // Reading the header first tells a file that is no database at all.
  if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next()) return failed(query);
  int version = query.value(0).toInt();
  query.finish();
  if (!query.exec(QStringLiteral("PRAGMA journal_mode=WAL"))) return failed(query);
  query.finish();
  // Writes append and the queries walk an index to each place's latest
  // answers: a small page cache serves both, and keeps the program's memory
  // level as the file grows (SQLite's default would take 2 MB of it).
  if (!query.exec(QStringLiteral("PRAGMA cache_size=-256"))) return failed(query);
  query.finish();
  // A file from a newer program is used as it is: it keeps these columns.
  for (const MigrationStep& step : migrationSteps()) {
    if (step.version <= version) continue;
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE"))) return failed(query);
    bool done = true;
    for (const char* statement : step.statements)
      if (done && !query.exec(QString::fromLatin1(statement))) done = false;
    if (done && !query.exec(QStringLiteral("PRAGMA user_version = %1").arg(step.version)))
      done = false;
    if (done && !query.exec(QStringLiteral("COMMIT"))) done = false;
    if (!done) {
      const QSqlError error = query.lastError();
      query.finish();
      QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
      fail(error.nativeErrorCode().toInt(), error.text());
      return false;
    }
    version = step.version;
  }
  return true;
}

bool AnswerStore::write(const std::deque<AnswerRecord>& batch) {
  if (writeOnce(batch)) return true;
  // A file found damaged while writing was set aside: the batch goes into the fresh one.
  return setAsideOnce_ && writeOnce(batch);
}

bool AnswerStore::writeOnce(const std::deque<AnswerRecord>& batch) {
  if (!ensureOpen()) return false;
  QSqlDatabase db = QSqlDatabase::database(connection_, false);
  // Statements rather than the driver's transaction calls, which drop the
  // result code that tells a lock from a full disk.
  QSqlQuery control(db);
  auto failed = [this](QSqlQuery& q) {
    const QSqlError error = q.lastError();
    q.finish();
    fail(error.nativeErrorCode().toInt(), error.text());
    return false;
  };
  if (!control.exec(QStringLiteral("BEGIN IMMEDIATE"))) return failed(control);
  QSqlQuery query(db);
  query.prepare(QStringLiteral(
      "INSERT INTO answers (at_ms, study, staff_entry, midi_note, fret, string_row, answer, "
      "correct, response_ms, source) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
  for (const AnswerRecord& a : batch) {
    query.addBindValue(a.atMs);
    query.addBindValue(static_cast<int>(a.study));
    query.addBindValue(a.staffEntry);
    query.addBindValue(a.midiNote);
    query.addBindValue(a.fret);
    query.addBindValue(a.stringRow);
    query.addBindValue(a.answer.isNull() ? QStringLiteral("") : a.answer);
    query.addBindValue(a.correct ? 1 : 0);
    query.addBindValue(a.responseMs);
    query.addBindValue(static_cast<int>(a.source));
    if (!query.exec()) {
      const QSqlError error = query.lastError();
      query.finish();
      QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
      fail(error.nativeErrorCode().toInt(), error.text());
      return false;
    }
  }
  query.finish();
  if (!control.exec(QStringLiteral("COMMIT"))) {
    const QSqlError error = control.lastError();
    control.finish();
    QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    fail(error.nativeErrorCode().toInt(), error.text());
    return false;
  }
  return true;
}

void AnswerStore::fail(int nativeCode, const QString& detail) {
  const QString name = QDir::toNativeSeparators(file_);
  switch (nativeCode & 0xff) {
    case kBusy:
    case kLocked:
      tell(StoreFault::Locked,
           QStringLiteral("Your answers are not saved for now: another running copy of Fretlark "
                          "is using the progress file %1. They are kept and saved once it is free.")
               .arg(name));
      return;
    case kCorrupt:
    case kNotADb:
      closeConnection();
      setAside();
      return;
    case kFull:
    case kIoErr:
      tell(StoreFault::Full,
           QStringLiteral("Your answers could not be saved to %1: the disk may be full (%2). "
                          "They are kept and saved once there is room.")
               .arg(name, detail));
      return;
    case kPerm:
    case kReadOnly:
    case kCantOpen:
    default:
      tell(StoreFault::Unwritable,
           QStringLiteral("Your answers cannot be saved: %1 cannot be written (%2).")
               .arg(name, detail));
      return;
  }
}

void AnswerStore::setAside() {
  const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString aside = file_ + QStringLiteral(".damaged-") + stamp;
  for (int n = 2; QFileInfo::exists(aside); ++n)
    aside = file_ + QStringLiteral(".damaged-%1-%2").arg(stamp).arg(n);
  if (!QFile::rename(file_, aside)) {
    tell(StoreFault::Unwritable,
         QStringLiteral("The progress file %1 is damaged and could not be set aside; your "
                        "answers are not saved.")
             .arg(QDir::toNativeSeparators(file_)));
    return;
  }
  // The log and index files belong to the damaged file and go along with it.
  for (const char* suffix : {"-wal", "-shm"})
    if (QFileInfo::exists(file_ + QLatin1String(suffix)))
      QFile::rename(file_ + QLatin1String(suffix), aside + QLatin1String(suffix));
  setAsideOnce_ = true;
  tell(StoreFault::Corrupt,
       QStringLiteral("The progress file was damaged. It was kept as %1 and a new one started.")
           .arg(QDir::toNativeSeparators(aside)));
}

// The latest answers of one position or note at a time: each is a short
// walk down an index, where one query over every answer would sort them all.
void AnswerStore::latestAnswers(
    const Filter& filter, const QString& place,
    const std::vector<std::pair<int, std::vector<int>>>& keys,
    const std::function<void(int index, bool right, int responseMs)>& row) {
  runOnWorker([&] {
    if (!ensureOpen()) return;
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT correct, response_ms FROM answers") +
                  whereClause(filter, place) +
                  QStringLiteral(" ORDER BY at_ms DESC, id DESC LIMIT :last"));
    for (const auto& [index, values] : keys) {
      for (std::size_t i = 0; i < values.size(); ++i)
        query.bindValue(QStringLiteral(":k%1").arg(i), values[i]);
      bindFilter(query, filter);
      query.bindValue(QStringLiteral(":last"), std::max(1, filter.lastN));
      if (!query.exec())
        return fail(query.lastError().nativeErrorCode().toInt(), query.lastError().text());
      while (query.next()) row(index, query.value(0).toInt() != 0, query.value(1).toInt());
      query.finish();
    }
  });
}

template <std::size_t N>
void AnswerStore::latestStats(const Filter& filter, const QString& place,
                              const std::vector<std::pair<int, std::vector<int>>>& keys,
                              std::array<NoteStats, N>& stats) {
  std::array<NoteStatsTally, N> tallies;
  latestAnswers(filter, place, keys, [&](int index, bool right, int responseMs) {
    tallies[static_cast<std::size_t>(index)].add(right, responseMs);
  });
  for (std::size_t i = 0; i < N; ++i) stats[i] = tallies[i].stats();
}

std::array<NoteStats, 78> AnswerStore::cellStats(const Filter& filter) {
  std::vector<std::pair<int, std::vector<int>>> keys;
  for (int fret = 0; fret <= 12; ++fret)
    for (int row = 0; row <= 5; ++row) keys.push_back({fret * 6 + row, {fret, row}});
  std::array<NoteStats, 78> stats{};
  latestStats(filter, QStringLiteral("fret = :k0 AND string_row = :k1"), keys, stats);
  return stats;
}

std::array<NoteStats, 22> AnswerStore::entryStats(const Filter& filter) {
  std::array<NoteStats, 22> stats{};
  latestStats(filter, QStringLiteral("staff_entry = :k0"), staffEntryKeys(), stats);
  return stats;
}

std::array<std::vector<AnswerStore::Outcome>, 22> AnswerStore::latestEntryOutcomes(int lastN) {
  std::array<std::vector<Outcome>, 22> outcomes;
  Filter every;
  every.lastN = lastN;
  latestAnswers(every, QStringLiteral("staff_entry = :k0"), staffEntryKeys(),
                [&](int index, bool right, int responseMs) {
                  outcomes[static_cast<std::size_t>(index)].push_back({right, responseMs});
                });
  return outcomes;
}

std::vector<AnswerStore::DayStats> AnswerStore::dayStats(const Filter& filter) {
  std::vector<DayStats> days;
  runOnWorker([&] { days = queryDays(filter); });
  return days;
}

void AnswerStore::dayStatsLater(const Filter& filter,
                                std::function<void(std::vector<DayStats>)> done) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back([this, filter, done = std::move(done)] { done(queryDays(filter)); });
  }
  wake_.notify_one();
}

std::vector<AnswerStore::DayStats> AnswerStore::queryDays(const Filter& filter) {
  std::vector<DayStats> days;
  [&] {
    if (!ensureOpen()) return;
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.setForwardOnly(true);
    // Each day's one or two middle response times come back, beside its counts.
    query.prepare(
        QStringLiteral("SELECT day, c, r, response_ms FROM ("
                       " SELECT day, response_ms,"
                       "  ROW_NUMBER() OVER (PARTITION BY day ORDER BY response_ms) AS rn,"
                       "  COUNT(*) OVER (PARTITION BY day) AS c,"
                       "  SUM(correct) OVER (PARTITION BY day) AS r"
                       " FROM (SELECT (at_ms / 1000 + :offset) / 86400 AS day,"
                       "  response_ms, correct FROM answers") +
        whereClause(filter) +
        QStringLiteral(")) WHERE rn = (c + 1) / 2 OR rn = c / 2 + 1 ORDER BY day, rn"));
    bindFilter(query, filter);
    // Days are counted in today's offset from UTC: SQLite's own conversion
    // to local time costs more than the rest of the query, and a change of
    // summer time only moves answers within an hour of midnight.
    query.bindValue(QStringLiteral(":offset"), QDateTime::currentDateTime().offsetFromUtc());
    if (!query.exec())
      return fail(query.lastError().nativeErrorCode().toInt(), query.lastError().text());
    std::vector<int> middle;
    auto close = [&] {
      if (!days.empty()) days.back().medianMs = medianOf(std::move(middle));
      middle.clear();
    };
    while (query.next()) {
      const QDate day = QDate(1970, 1, 1).addDays(query.value(0).toLongLong());
      if (days.empty() || days.back().day != day) {
        close();
        days.push_back({day, query.value(1).toInt(), query.value(2).toInt(), 0});
      }
      middle.push_back(query.value(3).toInt());
    }
    close();
  }();
  return days;
}

std::vector<AnswerRecord> AnswerStore::answers(const Filter& filter) {
  std::vector<AnswerRecord> rows;
  runOnWorker([&] {
    if (!ensureOpen()) return;
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT at_ms, study, staff_entry, midi_note, fret, string_row, "
                                 "answer, correct, response_ms, source FROM answers") +
                  whereClause(filter) + QStringLiteral(" ORDER BY at_ms, id"));
    bindFilter(query, filter);
    if (!query.exec())
      return fail(query.lastError().nativeErrorCode().toInt(), query.lastError().text());
    while (query.next()) {
      AnswerRecord a;
      a.atMs = query.value(0).toLongLong();
      a.study = studyFromNumber(query.value(1).toInt()).value_or(StudyKind::Staff);
      a.staffEntry = query.value(2).toInt();
      a.midiNote = query.value(3).toInt();
      a.fret = query.value(4).toInt();
      a.stringRow = query.value(5).toInt();
      a.answer = query.value(6).toString();
      a.correct = query.value(7).toInt() != 0;
      a.responseMs = query.value(8).toInt();
      a.source = sourceFromNumber(query.value(9).toInt()).value_or(AnswerSource::AnswerButton);
      rows.push_back(std::move(a));
    }
  });
  return rows;
}

bool AnswerStore::exportCsv(const QString& path, const Filter& filter) {
  const std::vector<AnswerRecord> rows = answers(filter);
  QSaveFile out(path);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  QByteArray text =
      "when,study,staff_entry,midi_note,fret,string_row,answer,correct,response_ms,source\n";
  for (const AnswerRecord& a : rows) {
    const QString when =
        QDateTime::fromMSecsSinceEpoch(a.atMs, Qt::UTC).toString(Qt::ISODateWithMs);
    const QStringList fields = {when,
                                studyName(a.study),
                                QString::number(a.staffEntry),
                                QString::number(a.midiNote),
                                QString::number(a.fret),
                                QString::number(a.stringRow),
                                csvField(a.answer),
                                a.correct ? QStringLiteral("1") : QStringLiteral("0"),
                                QString::number(a.responseMs),
                                sourceName(a.source)};
    text += fields.join(QLatin1Char(',')).toUtf8() + '\n';
  }
  out.write(text);
  return out.commit();
}

bool AnswerStore::reset() {
  {
    std::lock_guard lock(mutex_);
    pending_.clear();
  }
  bool emptied = false;
  runOnWorker([&] {
    if (!ensureOpen()) return;
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    if (!query.exec(QStringLiteral("DELETE FROM answers")))
      return fail(query.lastError().nativeErrorCode().toInt(), query.lastError().text());
    emptied = true;
  });
  return emptied;
}

}  // namespace fretlark
