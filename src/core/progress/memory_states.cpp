/*
 * Keeps a memory model of the answers and mirrors it in three tables; the memory_progress row
 * records the last answer id folded in. load() compares that id with the file's latest one, then
 * either reads the tables back or replays every answer, writing the result in a transaction of its
 * own. stage() adds a written batch to a copy of the shared model, and publish() installs a model
 * under the mutex for other threads.
 */
#include "core/progress/memory_states.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <set>
#include <vector>

#include "core/instrument/instrument.h"

namespace fretlark {

std::optional<ItemKey> memoryItemOf(const AnswerRecord& answer) {
  if (answer.study == StudyKind::Staff) {
    // Staff answers are keyed by staff entry alone, 1..21. Any other study needs a board position
    // and an instrument number that fits in 16 bits, or the answer stays out of the memory.
    if (answer.staffEntry < 1 || answer.staffEntry > 21) return std::nullopt;
    return staffNoteItem(answer.staffEntry);
  }
  if (answer.fret < 0 || answer.fret > kMaxFrets || answer.stringRow < 0 ||
      answer.stringRow >= kMaxStrings || answer.instrument < 0 || answer.instrument > 0xffff)
    return std::nullopt;
  return positionItem(answer.instrument, answer.stringRow, answer.fret);
}

std::optional<RecordedAnswer> recordedAnswerOf(const AnswerRecord& answer) {
  const std::optional<ItemKey> item = memoryItemOf(answer);
  if (!item) return std::nullopt;
  return RecordedAnswer{*item, answer.atMs, answer.correct, answer.responseMs,
                        static_cast<int>(answer.study)};
}

std::optional<std::vector<RecordedAnswer>> readRecordedAnswers(QSqlDatabase db,
                                                               std::optional<QSqlError>& error,
                                                               qint64* latestId,
                                                               const std::atomic<bool>* cancelled) {
  std::vector<RecordedAnswer> history;
  QSqlQuery query(db);
  query.setForwardOnly(true);
  if (!query.exec(QStringLiteral("SELECT id, at_ms, study, staff_entry, fret, string_row, correct, "
                                 "response_ms, instrument FROM answers ORDER BY id"))) {
    error = query.lastError();
    return std::nullopt;
  }
  qint64 latest = 0;
  for (int n = 0; query.next(); ++n) {
    // Cancellation is checked every 1024 rows, starting at the first; a cancelled read returns
    // nothing and leaves error unset.
    if (cancelled && (n & 1023) == 0 && cancelled->load(std::memory_order_relaxed))
      return std::nullopt;
    AnswerRecord a;
    // The id is taken before the study check, so rows of an unknown study still count toward the
    // latest id.
    latest = std::max(latest, query.value(0).toLongLong());
    a.atMs = query.value(1).toLongLong();
    const std::optional<StudyKind> study = studyFromNumber(query.value(2).toInt());
    if (!study) continue;
    a.study = *study;
    a.staffEntry = query.value(3).toInt();
    a.fret = query.value(4).toInt();
    a.stringRow = query.value(5).toInt();
    a.correct = query.value(6).toInt() != 0;
    a.responseMs = query.value(7).toInt();
    a.instrument = query.value(8).toInt();
    if (const std::optional<RecordedAnswer> r = recordedAnswerOf(a)) history.push_back(*r);
  }
  // A step that fails midway also ends next(), so the error is checked to keep a partial history
  // from passing for the whole.
  if (query.lastError().isValid()) {
    error = query.lastError();
    return std::nullopt;
  }
  if (latestId) *latestId = latest;
  return history;
}

namespace {

// Runs a statement; a failure is kept in `error`.
bool run(QSqlQuery& query, std::optional<QSqlError>& error) {
  if (query.exec()) return true;
  error = query.lastError();
  return false;
}

bool run(QSqlQuery& query, const QString& statement, std::optional<QSqlError>& error) {
  if (query.exec(statement)) return true;
  error = query.lastError();
  return false;
}

bool hasTables(QSqlDatabase& db) {
  QSqlQuery query(db);
  // All three tables must exist; a file with only some of them counts as having none.
  return query.exec(
             QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name IN "
                            "('memory_states', 'memory_paces', 'memory_progress')")) &&
         query.next() && query.value(0).toInt() == 3;
}

// The file's latest answer, 0 for none.
std::optional<qint64> latestAnswerId(QSqlDatabase& db, std::optional<QSqlError>& error) {
  QSqlQuery query(db);
  if (!run(query, QStringLiteral("SELECT COALESCE(MAX(id), 0) FROM answers"), error))
    return std::nullopt;
  if (!query.next()) return qint64{0};
  return query.value(0).toLongLong();
}

}  // namespace

MemoryStates::MemoryStates(DayClock days) : days_(days), model_(Fsrs(), days) {}

bool MemoryStates::load(QSqlDatabase db, std::optional<QSqlError>& error) {
  // Without the tables, the states are dropped and false is returned. Every other return is true,
  // with any failure left in error.
  available_ = hasTables(db);
  if (!available_) {
    forget();
    return false;
  }
  const std::optional<qint64> latest = latestAnswerId(db, error);
  // A failed read of the latest id leaves the published states as they were.
  if (!latest) return true;
  std::optional<MemoryModel> model;
  qint64 through = 0;
  {
    QSqlQuery query(db);
    if (!run(query, QStringLiteral("SELECT through_answer FROM memory_progress WHERE id = 1"),
             error))
      return true;
    // With no progress row, nothing has been folded in yet, and through stays 0.
    if (query.next()) through = query.value(0).toLongLong();
  }
  // The tables are used only when they cover exactly the latest answer. A damaged or incomplete
  // table makes loadTable() return nothing without an error, and a replay follows.
  if (through == *latest && (model = loadTable(db, error))) {
    tableInStep_ = true;
  } else {
    // A failed read of the tables ends the load. Only tables that read without error but were
    // stale or damaged are rebuilt.
    if (error) return true;
    // Built again, and written in a transaction of its own: a file that cannot
    // take it now (another copy writing, a full disk) still has the states in
    // memory, and the next batch writes every row.
    QSqlQuery control(db);
    // BEGIN IMMEDIATE takes the write lock up front. When another connection holds it, that is no
    // read failure: the error is cleared, and the states are built in memory only and marked out
    // of step, so the next batch writes every row.
    if (!run(control, QStringLiteral("BEGIN IMMEDIATE"), error)) {
      error.reset();
      std::optional<QSqlError> readError;
      model = rebuild(db, through, readError, false);
      tableInStep_ = false;
      if (!model) {
        error = readError;
        return true;
      }
    } else {
      model = rebuild(db, through, error, true);
      // The tables count as in step only when the replay, every row written and the COMMIT all
      // succeeded.
      tableInStep_ = model && !error && control.exec(QStringLiteral("COMMIT"));
      if (!tableInStep_) {
        // The statement is finished so that none of the transaction is still active when it is
        // rolled back. The write error is then cleared, because the states in memory are still
        // good.
        control.finish();
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        error.reset();
      }
      if (!model) return true;
    }
  }
  // through now holds the id that the tables were read at or the replay ended at. For example,
  // tables at 500 with answers up to 520 are replayed, and through becomes 520.
  publish(std::move(*model), through, tableInStep_);
  return true;
}

std::optional<MemoryModel> MemoryStates::loadTable(QSqlDatabase db,
                                                   std::optional<QSqlError>& error) {
  MemoryModel model(Fsrs(), days_);
  QSqlQuery query(db);
  query.setForwardOnly(true);
  if (!run(query, QStringLiteral("SELECT study, latest_ms FROM memory_paces ORDER BY study"),
           error))
    return std::nullopt;
  while (query.next()) {
    const int study = query.value(0).toInt();
    // memory_paces keeps each study's times as one comma-separated text, the form that writeRows()
    // joins.
    for (const QString& ms : query.value(1).toString().split(QLatin1Char(','), Qt::SkipEmptyParts))
      model.bands().add(study, true, ms.toInt());
  }
  if (!run(query,
           QStringLiteral("SELECT item, stability, difficulty, last_review_ms, last_day, reviews, "
                          "lapses, introduced_at FROM memory_states"),
           error))
    return std::nullopt;
  while (query.next()) {
    // Each row is checked before it is restored. Written as !(x > 0), the test also refuses a NaN
    // stability or difficulty.
    ItemMemory m;
    m.state.stability = query.value(1).toDouble();
    m.state.difficulty = query.value(2).toDouble();
    m.lastReviewMs = query.value(3).toLongLong();
    m.lastDay = query.value(4).toLongLong();
    m.reviews = query.value(5).toInt();
    m.lapses = query.value(6).toInt();
    m.introducedAt = query.value(7).toLongLong();
    // A state no program of ours writes (a damaged row) is left to a replay.
    if (!(m.state.stability > 0) || !(m.state.difficulty >= 1) || m.reviews < 1)
      return std::nullopt;
    model.restore({static_cast<std::uint64_t>(query.value(0).toLongLong())}, m);
  }
  // Without the single progress row the tables are incomplete, and the caller replays.
  if (!run(query,
           QStringLiteral("SELECT answers, last_introduced FROM memory_progress WHERE id = 1"),
           error) ||
      !query.next())
    return std::nullopt;
  model.restoreCounts(query.value(0).toLongLong(), query.value(1).toLongLong());
  return model;
}

std::optional<MemoryModel> MemoryStates::rebuild(QSqlDatabase db, qint64& throughId,
                                                 std::optional<QSqlError>& error, bool write) {
  qint64 latest = 0;
  // latest is the highest id read, so throughId also covers rows skipped as unknown or outside the
  // memory.
  std::optional<std::vector<RecordedAnswer>> history = readRecordedAnswers(db, error, &latest);
  if (!history) return std::nullopt;
  MemoryModel model = MemoryModel::replay(std::move(*history), Fsrs(), days_);
  throughId = latest;
  if (!write) return model;
  QSqlQuery query(db);
  // Every state row is deleted before the full write, so items absent from the replay leave no
  // row; paces and progress are replaced in place. A failed delete still returns the replayed
  // model, with the error set.
  if (!run(query, QStringLiteral("DELETE FROM memory_states"), error)) return model;
  std::vector<ItemKey> items;
  items.reserve(model.items());
  for (const auto& [item, memory] : model.all()) items.push_back(item);
  // Its result is not used; a failure is left in error for the caller.
  writeRows(db, model, items, latest, error);
  return model;
}

bool MemoryStates::writeRows(QSqlDatabase db, const MemoryModel& model,
                             const std::vector<ItemKey>& items, qint64 throughId,
                             std::optional<QSqlError>& error) {
  QSqlQuery query(db);
  // The statement is prepared once and bound again for each row, with the values added in column
  // order.
  query.prepare(QStringLiteral(
      "INSERT OR REPLACE INTO memory_states (item, stability, difficulty, last_review_ms, "
      "last_day, reviews, lapses, introduced_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
  for (const ItemKey item : items) {
    const ItemMemory* m = model.find(item);
    if (!m) continue;
    query.addBindValue(static_cast<qint64>(item.value));
    query.addBindValue(m->state.stability);
    query.addBindValue(m->state.difficulty);
    query.addBindValue(static_cast<qint64>(m->lastReviewMs));
    query.addBindValue(static_cast<qint64>(m->lastDay));
    query.addBindValue(m->reviews);
    query.addBindValue(m->lapses);
    query.addBindValue(static_cast<qint64>(m->introducedAt));
    if (!run(query, error)) return false;
  }
  query.prepare(
      QStringLiteral("INSERT OR REPLACE INTO memory_paces (study, latest_ms) VALUES (?, ?)"));
  for (const auto& [study, times] : model.bands().latest()) {
    QStringList text;
    text.reserve(static_cast<qsizetype>(times.size()));
    for (const int ms : times) text << QString::number(ms);
    query.addBindValue(study);
    query.addBindValue(text.join(QLatin1Char(',')));
    if (!run(query, error)) return false;
  }
  // memory_progress holds one row, id 1, which each write replaces.
  query.prepare(
      QStringLiteral("INSERT OR REPLACE INTO memory_progress (id, through_answer, answers, "
                     "last_introduced) VALUES (1, ?, ?, ?)"));
  query.addBindValue(throughId);
  query.addBindValue(static_cast<qint64>(model.answers()));
  query.addBindValue(static_cast<qint64>(model.lastIntroducedAt()));
  return run(query, error);
}

std::optional<MemoryModel> MemoryStates::stage(QSqlDatabase db,
                                               const std::deque<AnswerRecord>& batch, qint64 lastId,
                                               bool write, std::optional<QSqlError>& error) {
  if (!available_) return std::nullopt;
  // Answers this worker did not write came in between (another copy of the
  // program on the same file): the states are built again from all of them.
  if (lastId - static_cast<qint64>(batch.size()) != throughId_) {
    qint64 through = 0;
    return rebuild(db, through, error, write);
  }
  MemoryModel model(Fsrs(), days_);
  {
    std::lock_guard lock(mutex_);
    // The model is copied under the mutex, so readers keep the published model until publish()
    // swaps it.
    model = model_;
  }
  // A set is used, so an item answered twice in the batch is written once.
  std::set<ItemKey> changed;
  for (const AnswerRecord& a : batch)
    if (const std::optional<RecordedAnswer> r = recordedAnswerOf(a)) {
      model.add(*r);
      changed.insert(r->item);
    }
  std::vector<ItemKey> items;
  // While the tables are out of step, every item is written, which brings them back in step.
  if (tableInStep_)
    items.assign(changed.begin(), changed.end());
  else
    for (const auto& [item, memory] : model.all()) items.push_back(item);
  if (write) writeRows(db, model, items, lastId, error);
  return model;
}

void MemoryStates::publish(MemoryModel model, qint64 throughId, bool inStep) {
  throughId_ = throughId;
  tableInStep_ = inStep;
  std::lock_guard lock(mutex_);
  model_ = std::move(model);
  ready_ = true;
}

bool MemoryStates::clearTable(QSqlDatabase db, std::optional<QSqlError>& error) {
  // A file without the tables has nothing to clear. The deletes stop at the first one that fails.
  if (!available_) return true;
  QSqlQuery query(db);
  return run(query, QStringLiteral("DELETE FROM memory_states"), error) &&
         run(query, QStringLiteral("DELETE FROM memory_paces"), error) &&
         run(query, QStringLiteral("DELETE FROM memory_progress"), error);
}

void MemoryStates::forget() {
  throughId_ = 0;
  tableInStep_ = false;
  std::lock_guard lock(mutex_);
  model_ = MemoryModel(Fsrs(), days_);
  // ready_ is false again, so a look from another thread finds no states until the next publish().
  ready_ = false;
}

}  // namespace fretlark
