#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <array>
#include <atomic>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "core/instrument/instrument.h"
#include "core/memory/memory_model.h"
#include "core/progress/answer_record.h"
#include "core/progress/note_stats.h"

class QSqlError;
class QSqlQuery;

namespace fretlark {

// Which answers a query reads.
struct AnswerFilter {
  std::optional<StudyKind> study;  // nothing: every study
  qint64 sinceMs = 0;              // answers given from then on; 0: all of them
  int lastN = 20;                  // per position or note, its latest answers only
};

// One answer as the draw weighs it: whether right, and the response time.
struct AnswerOutcome {
  bool right = false;
  int responseMs = 0;
  friend bool operator==(const AnswerOutcome&, const AnswerOutcome&) = default;
};

struct DayStats {
  QDate day;  // local date
  int answers = 0;
  int right = 0;
  int medianMs = 0;
  // The memory's predicted recall at the day's end, averaged over the items
  // of the study (all of them with no study chosen) answered by then; below
  // 0 when there were none, or the memory could not be built.
  double meanRecall = -1;
};

// What the Progress window and the draw ask of the progress file, read through
// an open connection. A statement that fails ends its query with what was read
// so far, and its error goes to `failed`.
class AnswerQueries {
 public:
  using Failed = std::function<void(const QSqlError& error)>;

  AnswerQueries(QSqlDatabase db, Failed failed);

  // The positions of the instrument's board, from the answers given on an
  // instrument of its number; index fret * its string count + string row.
  std::vector<NoteStats> cellStats(const AnswerFilter& filter, const Instrument& instrument);
  // Staff entries 1..21; index 0 is unused.
  std::array<NoteStats, 22> entryStats(const AnswerFilter& filter);
  // Each staff entry's latest answers of every study, newest first. Index 0 is unused.
  std::array<std::vector<AnswerOutcome>, 22> latestEntryOutcomes(int lastN);
  // Every day with answers, oldest first (the period filter applies, lastN does not).
  std::vector<DayStats> dayStats(const AnswerFilter& filter);
  // The same, unless `cancelled` becomes true during the scan: then nothing.
  std::optional<std::vector<DayStats>> dayStats(const AnswerFilter& filter,
                                                const std::atomic<bool>& cancelled);
  // The answers themselves, oldest first (the period and study filters apply).
  std::vector<AnswerRecord> answers(const AnswerFilter& filter);
  // The memory states of every answer, built by replaying them; nothing when
  // they could not be read.
  std::optional<MemoryModel> replayMemory(const DayClock& days);
  // The same one at a time, so that none but the current one is held;
  // whether every one was read.
  bool forEachAnswer(const AnswerFilter& filter,
                     const std::function<void(const AnswerRecord&)>& row);

 private:
  using Keys = std::vector<std::pair<int, std::vector<int>>>;
  // Runs `row` on each key's latest answers, newest first.
  void latestAnswers(const AnswerFilter& filter, const QString& place, const Keys& keys,
                     const std::function<void(int index, bool right, int responseMs)>& row);
  // Each day's meanRecall, from a replay of every answer up to its end.
  bool addMeanRecall(std::vector<DayStats>& days, std::optional<StudyKind> study,
                     int utcOffsetSeconds, const std::atomic<bool>& cancelled);
  // Runs the query; a failure goes to `failed`.
  bool ran(QSqlQuery& query);
  template <std::size_t N>
  std::array<NoteStats, N> latestStats(const AnswerFilter& filter, const QString& place,
                                       const Keys& keys);

  QSqlDatabase db_;
  Failed failed_;
};

}  // namespace fretlark
