#pragma once

#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "core/progress/answer_queries.h"
#include "core/progress/answer_queue.h"
#include "core/progress/answer_record.h"
#include "core/progress/background_reader.h"
#include "core/progress/note_stats.h"
#include "core/progress/progress_file.h"
#include "core/progress/progress_schema.h"

namespace fretlark {

struct AnswerStoreOptions {
  int busyTimeoutMs = 2000;  // how long a write waits for another copy's lock
  int batchWaitMs = 100;     // how long the first queued answer waits for company
  int retryMs = 5000;        // how long after a fault the next attempt waits
  // Where the memory's days begin and end: the player's time zone, read
  // when the store is made unless given.
  std::optional<DayClock> days;
};

// The progress file: every judged answer, kept in SQLite with write-ahead
// logging. record() only queues the answer; a worker thread with its own
// connection writes the queue in batches, so a study never waits on the disk.
// A fault never throws and never stops the caller: the answers wait in memory
// and are tried again, and the notice function hears of each kind of fault
// once (on the worker's thread: its owner hands the text to the windows).
// A file that turns out corrupt is renamed, never deleted, and a fresh one starts.
class AnswerStore {
 public:
  static constexpr int kSchemaVersion = kProgressSchemaVersion;

  using Options = AnswerStoreOptions;
  using Notice = ProgressFile::Notice;
  using Filter = AnswerFilter;
  using Outcome = AnswerOutcome;
  using DayStats = fretlark::DayStats;

  explicit AnswerStore(QString file, Notice notice = {}, Options options = {});
  // Cancels a scan, writes what is still queued (one last try), then stops
  // the worker and closes the file.
  ~AnswerStore();
  AnswerStore(const AnswerStore&) = delete;
  AnswerStore& operator=(const AnswerStore&) = delete;

  const QString& file() const { return file_.path(); }

  // Queues one answer; never waits on the disk.
  void record(const AnswerRecord& answer);
  // Tries to write everything queued so far and waits for it; whether nothing
  // is left waiting afterwards.
  bool flush();
  // Answers queued and not yet written.
  std::size_t queued() const;

  // Opens the file on the worker without waiting, so that the memory states
  // are ready by the time a draw asks for them.
  void openLater();
  // The memory states as the worker keeps them, for a quick look from any
  // thread: nothing is read while they are not loaded yet.
  const MemoryStates& memoryStates() const { return file_.memory(); }
  // A copy of the memory states of every answer recorded (written first);
  // for a file that can only be read, built from its answers; nothing when
  // it cannot be read at all.
  std::optional<MemoryModel> memory();

  // The queries write the queue first, so they see every answer recorded.
  // The positions of the instrument's board, answered on an instrument of
  // its number; index fret * its string count + string row.
  std::vector<NoteStats> cellStats(const Filter& filter, const Instrument& instrument);
  // Staff entries 1..21; index 0 is unused.
  std::array<NoteStats, 22> entryStats(const Filter& filter);
  // Each staff entry's latest answers of every study, newest first: whether
  // right, and the response time. Index 0 is unused.
  std::array<std::vector<Outcome>, 22> latestEntryOutcomes(int lastN);
  // Every day with answers, oldest first (the period filter applies, lastN does not).
  std::vector<DayStats> dayStats(const Filter& filter);
  // The same without waiting: `done` gets them on a reading thread of their
  // own, and every answer recorded before is counted. A later call cancels
  // a scan still running (its `done` is never called), and so does the end.
  void dayStatsLater(const Filter& filter, std::function<void(std::vector<DayStats>)> done);
  // The answers themselves, oldest first (the period and study filters apply).
  std::vector<AnswerRecord> answers(const Filter& filter);
  // A CSV file of those answers, one line each after a header, written as
  // they are read; whether it was written. The progress file itself, and its
  // log and index files, are never written over.
  bool exportCsv(const QString& path, const Filter& filter);
  // Whether path names the progress file or one of SQLite's files beside it.
  bool isOwnFile(const QString& path) const;
  // Forgets every answer, the queued ones too; whether the file was emptied.
  bool reset();

 private:
  // Runs ask on the worker with the file open, and waits for it; a file that
  // cannot be opened leaves ask's results empty.
  void query(const std::function<void(AnswerQueries&)>& ask);
  // Runs ask over the file as it stands, read-only, when it cannot be opened
  // for writing; nothing when it cannot be read either.
  void readAsItStands(const std::function<void(AnswerQueries&)>& ask);
  AnswerQueries queries();

  ProgressFile file_;
  // Before the queue, whose last tasks may still hand it a scan; stopped
  // first all the same, so that the writer's connection closes last and
  // folds the log back into the file.
  BackgroundReader reader_;
  AnswerQueue queue_;  // after the file: its worker writes there until it stops
};

}  // namespace fretlark
