#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "core/progress/answer_record.h"
#include "core/progress/note_stats.h"

namespace fretlark {

// What can keep answers from reaching the progress file.
enum class StoreFault {
  Locked,      // another running copy holds the file's write lock
  Corrupt,     // the file is not a database, or a damaged one (it is set aside)
  Full,        // the disk is full, or a write failed
  Unwritable,  // the folder or the file cannot be written
};

struct AnswerStoreOptions {
  int busyTimeoutMs = 2000;  // how long a write waits for another copy's lock
  int batchWaitMs = 100;     // how long the first queued answer waits for company
  int retryMs = 5000;        // how long after a fault the next attempt waits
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
  static constexpr int kSchemaVersion = 2;

  using Options = AnswerStoreOptions;
  using Notice = std::function<void(StoreFault fault, const QString& text)>;

  explicit AnswerStore(QString file, Notice notice = {}, Options options = {});
  // Writes what is still queued (one last try), then stops the worker.
  ~AnswerStore();
  AnswerStore(const AnswerStore&) = delete;
  AnswerStore& operator=(const AnswerStore&) = delete;

  const QString& file() const { return file_; }

  // Queues one answer; never waits on the disk.
  void record(const AnswerRecord& answer);
  // Tries to write everything queued so far and waits for it; whether nothing
  // is left waiting afterwards.
  bool flush();
  // Answers queued and not yet written.
  std::size_t queued() const;

  struct Filter {
    std::optional<StudyKind> study;  // nothing: every study
    qint64 sinceMs = 0;              // answers given from then on; 0: all of them
    int lastN = 20;                  // per position or note, its latest answers only
  };
  // The queries write the queue first, so they see every answer recorded.
  // Fretboard positions, index fret * 6 + string row.
  std::array<NoteStats, 78> cellStats(const Filter& filter);
  // Staff entries 1..21; index 0 is unused.
  std::array<NoteStats, 22> entryStats(const Filter& filter);
  // Each staff entry's latest answers of every study, newest first: whether
  // right, and the response time. Index 0 is unused.
  struct Outcome {
    bool right = false;
    int responseMs = 0;
    friend bool operator==(const Outcome&, const Outcome&) = default;
  };
  std::array<std::vector<Outcome>, 22> latestEntryOutcomes(int lastN);
  struct DayStats {
    QDate day;  // local date
    int answers = 0;
    int right = 0;
    int medianMs = 0;
  };
  // Every day with answers, oldest first (the period filter applies, lastN does not).
  std::vector<DayStats> dayStats(const Filter& filter);
  // The same without waiting: `done` gets them on the worker's thread. Every
  // answer is counted in the file's scan, so a window does not wait for it.
  void dayStatsLater(const Filter& filter, std::function<void(std::vector<DayStats>)> done);
  // The answers themselves, oldest first (the period and study filters apply).
  std::vector<AnswerRecord> answers(const Filter& filter);
  // A CSV file of those answers, one line each after a header; whether it was written.
  bool exportCsv(const QString& path, const Filter& filter);
  // Forgets every answer, the queued ones too; whether the file was emptied.
  bool reset();

 private:
  void run();
  std::vector<DayStats> queryDays(const Filter& filter);
  // Runs `row` on each key's latest answers, newest first.
  void latestAnswers(const Filter& filter, const QString& place,
                     const std::vector<std::pair<int, std::vector<int>>>& keys,
                     const std::function<void(int index, bool right, int responseMs)>& row);
  template <std::size_t N>
  void latestStats(const Filter& filter, const QString& place,
                   const std::vector<std::pair<int, std::vector<int>>>& keys,
                   std::array<NoteStats, N>& stats);
  void runOnWorker(std::function<void()> task);
  bool ensureOpen();
  bool openAndMigrate();
  bool migrate();
  bool write(const std::deque<AnswerRecord>& batch);
  bool writeOnce(const std::deque<AnswerRecord>& batch);
  // Handles a failed statement: reports it, and sets a corrupt file aside.
  void fail(int nativeCode, const QString& detail);
  void closeConnection();
  void setAside();
  void tell(StoreFault fault, const QString& text);

  const QString file_;
  const Notice notice_;
  const Options options_;
  const QString connection_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<AnswerRecord> pending_;
  std::vector<std::function<void()>> tasks_;
  bool stop_ = false;
  bool failing_ = false;

  // Worker thread only.
  bool open_ = false;
  bool setAsideOnce_ = false;
  std::set<StoreFault> told_;
  std::thread worker_;
};

}  // namespace fretlark
