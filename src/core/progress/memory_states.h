#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QtGlobal>
#include <atomic>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

#include "core/memory/memory_model.h"
#include "core/progress/answer_record.h"

namespace fretlark {

// The memory item an answer is about: the staff note asked in the staff
// study; in the fretboard studies the position given, whose name the player
// knew or mistook, on the instrument it was given on. Nothing for an answer
// that named no position there. A written note reads the same whatever the
// instrument, so the staff notes are one item each for every instrument.
std::optional<ItemKey> memoryItemOf(const AnswerRecord& answer);
// The answer as the memory reads it, when it is about an item.
std::optional<RecordedAnswer> recordedAnswerOf(const AnswerRecord& answer);
// Every answer of the file as the memory reads it, in the order written, and
// the latest answer's id; nothing when the read failed (its error in `error`)
// or was cancelled.
std::optional<std::vector<RecordedAnswer>> readRecordedAnswers(
    QSqlDatabase db, std::optional<QSqlError>& error, qint64* latestId = nullptr,
    const std::atomic<bool>* cancelled = nullptr);

// Every item's memory state, kept in the progress file beside the answers
// and in memory for the draw and the Progress window. The worker thread that
// writes the answers keeps it: load() when the file opens, then stage() and
// publish() around each batch's transaction, so the table always speaks for
// the answers beside it. The table is in step when the latest answer it has
// taken is the file's latest answer; otherwise (a file from before the
// memory, or answers written by an older copy of the program) the states are
// built again by replaying every answer. Any thread reads the states through
// read(), which never waits for the disk, only for a batch's few updates.
class MemoryStates {
 public:
  explicit MemoryStates(DayClock days = {});

  // --- The worker's side.
  // Brings the states in step with the file's answers; whether the file has
  // the memory's tables (a file without them is used without states). A
  // failed read or write leaves the states as they were and its error in `error`.
  bool load(QSqlDatabase db, std::optional<QSqlError>& error);
  // Within the transaction that inserted `batch`, whose last answer has the
  // id `lastId`: the states with the batch taken in, and (`write`) their rows written.
  // A statement that failed leaves its error in `error`; the states come all
  // the same when the answers could be read, for the caller to publish as
  // not in step with the table. Nothing when the file has no memory.
  std::optional<MemoryModel> stage(QSqlDatabase db, const std::deque<AnswerRecord>& batch,
                                   qint64 lastId, bool write, std::optional<QSqlError>& error);
  // The staged states, once their transaction committed; `inStep` when the
  // table holds every one of them.
  void publish(MemoryModel model, qint64 throughId, bool inStep = true);
  // Inside the transaction that empties the file: the states emptied too.
  bool clearTable(QSqlDatabase db, std::optional<QSqlError>& error);
  // The file was emptied: no states, and the table in step with that.
  void emptied() { publish(MemoryModel(Fsrs(), days_), 0); }
  // The file was closed: no states until the next load.
  void forget();
  bool available() const { return available_; }
  // The last answer the published states have taken.
  qint64 throughId() const { return throughId_; }

  // --- Any thread.
  // Runs `read` on the states and returns true; false, without running it,
  // while they are not loaded (the file not yet open, or without them).
  template <class Read>
  bool read(Read&& read) const {
    std::lock_guard lock(mutex_);
    if (!ready_) return false;
    read(model_);
    return true;
  }
  const DayClock& days() const { return days_; }

 private:
  // The states built from every answer in the file, and (`write`) written
  // over the table, in the caller's transaction.
  std::optional<MemoryModel> rebuild(QSqlDatabase db, qint64& throughId,
                                     std::optional<QSqlError>& error, bool write);
  std::optional<MemoryModel> loadTable(QSqlDatabase db, std::optional<QSqlError>& error);
  bool writeRows(QSqlDatabase db, const MemoryModel& model, const std::vector<ItemKey>& items,
                 qint64 throughId, std::optional<QSqlError>& error);

  const DayClock days_;
  // The worker's own: whether the tables exist, and whether they hold every
  // published state.
  bool available_ = false;
  bool tableInStep_ = false;
  qint64 throughId_ = 0;

  mutable std::mutex mutex_;
  bool ready_ = false;
  MemoryModel model_;
};

}  // namespace fretlark
