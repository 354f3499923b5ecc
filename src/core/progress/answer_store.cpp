/*
 * Ties the writer's file, the answer queue and the background reader together. Each synchronous
 * query is a runAndWait task on the queue's thread, and the queue writes its pending answers
 * before running any task, so every query sees what was recorded before it. A file that cannot be
 * opened for writing is read through a read-only connection instead.
 */
#include "core/progress/answer_store.h"

#include <QDateTime>
#include <QFileInfo>

#include "core/progress/answers_csv.h"
#include "core/progress/read_connection.h"

namespace fretlark {

// Without given days, the clock takes the local UTC offset in minutes, read once here. The queue's
// finishing step closes the file on the queue's own thread, after its last write.
AnswerStore::AnswerStore(QString file, Notice notice, Options options)
    : file_(std::move(file), std::move(notice), options.busyTimeoutMs,
            options.days.value_or(DayClock{QDateTime::currentDateTime().offsetFromUtc() / 60, 4})),
      reader_(file_.path()),
      queue_(
          {options.batchWaitMs, options.retryMs},
          [this](const std::deque<AnswerRecord>& batch) { return file_.write(batch); },
          [this] { file_.close(); }) {}

// The reader stops before any member is destroyed, so replace() drops a scan that the queue's last
// tasks hand it.
AnswerStore::~AnswerStore() {
  reader_.stop();
}

void AnswerStore::record(const AnswerRecord& answer) {
  queue_.push(answer);
}

std::size_t AnswerStore::queued() const {
  return queue_.size();
}

bool AnswerStore::flush() {
  // An empty task is enough, because the queue tries to write its pending answers before it runs a
  // task; anything still queued afterwards is left waiting.
  queue_.runAndWait([] {});
  return queued() == 0;
}

void AnswerStore::openLater() {
  queue_.post([this] { file_.open(); });
}

std::optional<MemoryModel> AnswerStore::memory() {
  std::optional<MemoryModel> model;
  query([&](AnswerQueries& q) {
    // When the worker's states are loaded, read() hands over a copy and its result says so;
    // otherwise the states are replayed from the answers.
    if (file_.memory().read([&](const MemoryModel& m) { model = m; })) return;
    // A file that can only be read, or one without the memory's tables.
    model = q.replayMemory(file_.memory().days());
  });
  return model;
}

AnswerQueries AnswerStore::queries() {
  return AnswerQueries(file_.database(), [this](const QSqlError& error) { file_.fail(error); });
}

void AnswerStore::query(const std::function<void(AnswerQueries&)>& ask) {
  // runAndWait blocks until the task has run, so ask and the caller's locals it fills are still in
  // scope on the worker.
  queue_.runAndWait([&] {
    if (file_.open()) {
      AnswerQueries q = queries();
      ask(q);
      return;
    }
    readAsItStands(ask);
  });
}

void AnswerStore::readAsItStands(const std::function<void(AnswerQueries&)>& ask) {
  // A file that cannot be written may still be read: in a read-only folder
  // its answers are shown though none can be added. Only a regular file:
  // opening a FIFO would wait for a writer for ever.
  if (!QFileInfo(file_.path()).isFile()) return;
  ReadConnection readOnly(file_.path(), ReadConnection::Mode::AsItStands);
  if (!readOnly.isOpen()) return;
  AnswerQueries q(readOnly.database(), [](const QSqlError&) {});
  ask(q);
}

std::vector<NoteStats> AnswerStore::cellStats(const Filter& filter, const Instrument& instrument) {
  // The vector is sized before the query, so a file that cannot be read still gives one empty
  // entry per position.
  std::vector<NoteStats> stats(
      static_cast<std::size_t>(instrument.columnCount() * instrument.stringCount()));
  query([&](AnswerQueries& q) { stats = q.cellStats(filter, instrument); });
  return stats;
}

std::array<NoteStats, 22> AnswerStore::entryStats(const Filter& filter) {
  std::array<NoteStats, 22> stats{};
  query([&](AnswerQueries& q) { stats = q.entryStats(filter); });
  return stats;
}

std::array<std::vector<AnswerStore::Outcome>, 22> AnswerStore::latestEntryOutcomes(int lastN) {
  std::array<std::vector<Outcome>, 22> outcomes;
  query([&](AnswerQueries& q) { outcomes = q.latestEntryOutcomes(lastN); });
  return outcomes;
}

std::vector<AnswerStore::DayStats> AnswerStore::dayStats(const Filter& filter) {
  std::vector<DayStats> days;
  query([&](AnswerQueries& q) { days = q.dayStats(filter); });
  return days;
}

void AnswerStore::dayStatsLater(const Filter& filter,
                                std::function<void(std::vector<DayStats>)> done) {
  // Through the queue first, so that the answers queued before are written.
  queue_.post([this, filter, done = std::move(done)]() mutable {
    // This runs on the queue's thread after the earlier answers are written. A file that cannot be
    // written is read there and then, and done is called on this thread.
    if (!file_.open()) {
      std::vector<DayStats> days;
      readAsItStands([&](AnswerQueries& q) { days = q.dayStats(filter); });
      done(std::move(days));
      return;
    }
    reader_.replace([this, filter, done = std::move(done)](QSqlDatabase& db,
                                                           const std::atomic<bool>& cancelled) {
      // A failed read is told by the writer's side; the chart shows nothing.
      AnswerQueries q(db, [](const QSqlError&) {});
      // A cancelled scan gives nothing, so done is called only for the request that was not
      // replaced.
      if (std::optional<std::vector<DayStats>> days = q.dayStats(filter, cancelled))
        done(std::move(*days));
    });
  });
}

std::vector<AnswerRecord> AnswerStore::answers(const Filter& filter) {
  std::vector<AnswerRecord> rows;
  query([&](AnswerQueries& q) { rows = q.answers(filter); });
  return rows;
}

bool AnswerStore::isOwnFile(const QString& path) const {
  const QFileInfo chosen(path);
  const QString own = QFileInfo(file_.path()).canonicalFilePath();
  // A file still to be created has no canonical path, so its folder is resolved and the name is
  // added; a symlinked folder still matches this way.
  const QString target = chosen.exists() ? chosen.canonicalFilePath()
                                         : QFileInfo(chosen.absolutePath()).canonicalFilePath() +
                                               QLatin1Char('/') + chosen.fileName();
  // Before the progress file exists its canonical path is empty, and only the absolute paths are
  // compared.
  if (own.isEmpty()) return QFileInfo(file_.path()).absoluteFilePath() == chosen.absoluteFilePath();
  // SQLite's files beside it count too: with the file at /data/p.db, choosing /data/p.db-wal is
  // refused.
  for (const char* suffix : {"", "-wal", "-shm", "-journal"})
    if (target == own + QLatin1String(suffix)) return true;
  return false;
}

bool AnswerStore::exportCsv(const QString& path, const Filter& filter) {
  if (isOwnFile(path)) return false;
  // Every answer queued is written first; then the rows are read beside the
  // writer, which goes on saving answers meanwhile.
  bool opened = false;
  // Opening on the queue's thread writes every queued answer first. The rows are then read on this
  // thread through a connection of its own.
  queue_.runAndWait([&] { opened = file_.open(); });
  if (!opened) return false;
  ReadConnection connection(file_.path());
  if (!connection.isOpen()) return false;
  bool readAll = true;
  // A failed statement marks the read incomplete, and writeAnswersCsv then discards the file.
  AnswerQueries q(connection.database(), [&](const QSqlError&) { readAll = false; });
  return writeAnswersCsv(path, [&](const std::function<void(const AnswerRecord&)>& row) {
    return q.forEachAnswer(filter, row) && readAll;
  });
}

bool AnswerStore::reset() {
  // The queue is cleared before the task, so the queued answers are dropped instead of written.
  queue_.clear();
  bool emptied = false;
  queue_.runAndWait([&] { emptied = file_.removeAll(); });
  return emptied;
}

}  // namespace fretlark
