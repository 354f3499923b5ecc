/*
 * Answers the progress views' questions about the answers table in an SQL database. A filter turns
 * into a WHERE clause with named binds. latestAnswers reruns one prepared query per position or
 * note and feeds per-item tallies. dayStats streams every answer once, groups the answers by local
 * day and takes medians from a histogram of response times. addMeanRecall then replays the
 * recorded answers through a memory model to give each day's mean predicted recall. SQL errors go
 * to the callback given at construction.
 */
#include "core/progress/answer_queries.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <map>

#include "core/progress/memory_states.h"

namespace fretlark {

namespace {

// The staff entries 1..21, each the index and the one key of its place.
std::vector<std::pair<int, std::vector<int>>> staffEntryKeys() {
  std::vector<std::pair<int, std::vector<int>>> keys;
  // Index 0 gets no key, so slot 0 of the 22-slot arrays built from these keys is never filled.
  for (int entry = 1; entry <= 21; ++entry) keys.push_back({entry, {entry}});
  return keys;
}

// The WHERE clause of a filter, with its values bound by name.
QString whereClause(const AnswerFilter& filter, const QString& extra = {}) {
  QStringList parts;
  // The extra condition comes first; study and a positive sinceMs add theirs, e.g. " WHERE
  // staff_entry = :k0 AND study = :study AND at_ms >= :since". A sinceMs of 0 or less sets no
  // lower bound.
  if (!extra.isEmpty()) parts << extra;
  if (filter.study) parts << QStringLiteral("study = :study");
  if (filter.sinceMs > 0) parts << QStringLiteral("at_ms >= :since");
  return parts.isEmpty() ? QString()
                         : QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
}

void bindFilter(QSqlQuery& query, const AnswerFilter& filter) {
  // These tests match whereClause's exactly, so only names present in the SQL are bound.
  if (filter.study) query.bindValue(QStringLiteral(":study"), static_cast<int>(*filter.study));
  if (filter.sinceMs > 0) query.bindValue(QStringLiteral(":since"), filter.sinceMs);
}

// A query of the answers the filter picks, read once front to back: `select`,
// the filter's WHERE clause (with `place` first in it), then `rest`.
QSqlQuery filteredQuery(const QSqlDatabase& db, const QString& select, const AnswerFilter& filter,
                        const QString& rest, const QString& place = {}) {
  QSqlQuery query(db);
  // Forward-only mode has to be set before prepare and exec for the driver to use it.
  query.setForwardOnly(true);
  query.prepare(select + whereClause(filter, place) + rest);
  bindFilter(query, filter);
  return query;
}

}  // namespace

AnswerQueries::AnswerQueries(QSqlDatabase db, Failed failed)
    : db_(std::move(db)), failed_(std::move(failed)) {}

bool AnswerQueries::ran(QSqlQuery& query) {
  if (query.exec()) return true;
  // Callers return early on false; the error has already been reported here.
  failed_(query.lastError());
  return false;
}

// The latest answers of one position or note at a time: each is a short
// walk down an index, where one query over every answer would sort them all.
void AnswerQueries::latestAnswers(
    const AnswerFilter& filter, const QString& place, const Keys& keys,
    const std::function<void(int index, bool right, int responseMs)>& row) {
  QSqlQuery query =
      filteredQuery(db_, QStringLiteral("SELECT correct, response_ms FROM answers"), filter,
                    QStringLiteral(" ORDER BY at_ms DESC, id DESC LIMIT :last"), place);
  // A lastN below 1 becomes 1, so 0 still gives each key its single latest answer. The bind
  // persists across every exec in the loop below.
  query.bindValue(QStringLiteral(":last"), std::max(1, filter.lastN));
  for (const auto& [index, values] : keys) {
    // Binds :k0, :k1 and so on, one per key value; `place` must name the same number of them.
    for (std::size_t i = 0; i < values.size(); ++i)
      query.bindValue(QStringLiteral(":k%1").arg(i), values[i]);
    // A failed exec stops the loop, so keys after it get no rows.
    if (!ran(query)) return;
    while (query.next()) row(index, query.value(0).toInt() != 0, query.value(1).toInt());
    // Releases the result set before the same prepared query runs again for the next key.
    query.finish();
  }
}

template <std::size_t N>
std::array<NoteStats, N> AnswerQueries::latestStats(const AnswerFilter& filter,
                                                    const QString& place, const Keys& keys) {
  // Tallies are indexed by key index, which must stay below N; staff entries 1 to 21 fit in 22.
  std::array<NoteStatsTally, N> tallies;
  latestAnswers(filter, place, keys, [&](int index, bool right, int responseMs) {
    tallies[static_cast<std::size_t>(index)].add(right, responseMs);
  });
  std::array<NoteStats, N> stats{};
  for (std::size_t i = 0; i < N; ++i) stats[i] = tallies[i].stats();
  return stats;
}

std::vector<NoteStats> AnswerQueries::cellStats(const AnswerFilter& filter,
                                                const Instrument& instrument) {
  const int strings = instrument.stringCount();
  const int number = instrument.progressNumber();
  Keys keys;
  for (int fret = 0; fret < instrument.columnCount(); ++fret)
    for (int row = 0; row < strings; ++row)
      keys.push_back({fret * strings + row, {number, fret, row}});
  std::vector<NoteStatsTally> tallies(keys.size());
  latestAnswers(filter, QStringLiteral("instrument = :k0 AND fret = :k1 AND string_row = :k2"),
                keys, [&](int index, bool right, int responseMs) {
                  tallies[static_cast<std::size_t>(index)].add(right, responseMs);
                });
  std::vector<NoteStats> stats;
  stats.reserve(tallies.size());
  // Kept in index order, so stats[i] belongs to the cell whose index is i.
  for (const NoteStatsTally& t : tallies) stats.push_back(t.stats());
  return stats;
}

std::array<NoteStats, 22> AnswerQueries::entryStats(const AnswerFilter& filter) {
  return latestStats<22>(filter, QStringLiteral("staff_entry = :k0"), staffEntryKeys());
}

std::array<std::vector<AnswerOutcome>, 22> AnswerQueries::latestEntryOutcomes(int lastN) {
  std::array<std::vector<AnswerOutcome>, 22> outcomes;
  AnswerFilter every;
  // Apart from lastN, the filter keeps its default values.
  every.lastN = lastN;
  latestAnswers(every, QStringLiteral("staff_entry = :k0"), staffEntryKeys(),
                [&](int index, bool right, int responseMs) {
                  outcomes[static_cast<std::size_t>(index)].push_back({right, responseMs});
                });
  return outcomes;
}

std::vector<DayStats> AnswerQueries::dayStats(const AnswerFilter& filter) {
  const std::atomic<bool> never{false};
  // With a flag that stays false, the cancellable overload never gives nullopt, so value_or is
  // only a fallback.
  return dayStats(filter, never).value_or(std::vector<DayStats>{});
}

std::optional<std::vector<DayStats>> AnswerQueries::dayStats(const AnswerFilter& filter,
                                                             const std::atomic<bool>& cancelled) {
  // One pass in the file's own order, tallied here: sorting every answer for
  // the medians inside SQLite would hold the scan in one uninterruptible step.
  // Each day keeps a count per response time, which stays small however many
  // answers it has.
  struct Tally {
    int answers = 0;
    int right = 0;
    std::map<int, int> times;
  };
  std::map<qint64, Tally> tallies;
  // Integer division gives local day numbers: at_ms 82,800,000 (23:00 UTC) with offset 3600 gives
  // (82800 + 3600) / 86400 = 1, which is 1970-01-02 local.
  QSqlQuery query = filteredQuery(
      db_,
      QStringLiteral("SELECT (at_ms / 1000 + :offset) / 86400, correct, response_ms FROM answers"),
      filter, QString());
  // Days are counted in today's offset from UTC: SQLite's own conversion
  // to local time costs more than the rest of the query, and a change of
  // summer time only moves answers within an hour of midnight.
  const int offset = QDateTime::currentDateTime().offsetFromUtc();
  query.bindValue(QStringLiteral(":offset"), offset);
  // A failed query, already reported, gives an empty list; nullopt stays reserved for
  // cancellation.
  if (!ran(query)) return std::vector<DayStats>{};
  for (int n = 0; query.next(); ++n) {
    // The flag is checked at rows 0, 1024, 2048 and so on; a relaxed load is enough for a stop
    // signal.
    if ((n & 1023) == 0 && cancelled.load(std::memory_order_relaxed)) return std::nullopt;
    Tally& t = tallies[query.value(0).toLongLong()];
    ++t.answers;
    if (query.value(1).toInt() != 0) ++t.right;
    ++t.times[query.value(2).toInt()];
  }
  // This catches a cancel that arrives after the last checked batch.
  if (cancelled.load()) return std::nullopt;
  std::vector<DayStats> days;
  for (const auto& [day, t] : tallies) {
    // The one or two middle times, as medianOf takes them.
    const int low = (t.answers + 1) / 2, high = t.answers / 2 + 1;
    std::vector<int> middle;
    int seen = 0;
    for (const auto& [ms, count] : t.times) {
      const int first = seen + 1;
      seen += count;
      if (first <= low && low <= seen) middle.push_back(ms);
      // With an odd count, high equals low, and this test keeps the same rank from being added
      // twice.
      if (high != low && first <= high && high <= seen) middle.push_back(ms);
      if (seen >= high) break;
    }
    // The tally map is ordered by day, so days come out in ascending date order, which
    // addMeanRecall's single forward walk through the history relies on.
    days.push_back({QDate(1970, 1, 1).addDays(day), t.answers, t.right, medianOf(middle)});
  }
  if (!addMeanRecall(days, filter.study, offset, cancelled)) return std::nullopt;
  return days;
}

bool AnswerQueries::addMeanRecall(std::vector<DayStats>& days, std::optional<StudyKind> study,
                                  int utcOffsetSeconds, const std::atomic<bool>& cancelled) {
  // With no days, the history is never read.
  if (days.empty()) return true;
  std::optional<QSqlError> error;
  std::optional<std::vector<RecordedAnswer>> history =
      readRecordedAnswers(db_, error, nullptr, &cancelled);
  if (cancelled.load()) return false;
  // A failed read still returns true, leaving each day's meanRecall as DayStats had it.
  if (!history) {
    if (error && failed_) failed_(*error);
    return true;
  }
  // A stable sort keeps answers with equal times in the order they were read; the forward walk
  // below needs the answers in time order.
  std::stable_sort(
      history->begin(), history->end(),
      [](const RecordedAnswer& a, const RecordedAnswer& b) { return a.atMs < b.atMs; });
  // The staff study's items are the notes, the fretboard studies' the positions.
  const std::uint64_t kind = !study                       ? 0
                             : *study == StudyKind::Staff ? staffNoteItem(0).value >> 56
                                                          : positionItem(0, 0, 0).value >> 56;
  // The model's day clock takes the offset in minutes, e.g. 3600 s gives 60.
  MemoryModel model(Fsrs(), DayClock{utcOffsetSeconds / 60, 4});
  std::size_t next = 0;
  for (DayStats& d : days) {
    // The UTC time of the local midnight that ends day d: for 1970-01-01 with offset 3600, (0 + 1)
    // * 86400 − 3600 = 82800 s, i.e. 82,800,000 ms, 23:00 UTC.
    const qint64 endMs =
        (static_cast<qint64>(QDate(1970, 1, 1).daysTo(d.day) + 1) * 86400 - utcOffsetSeconds) *
        1000;
    while (next < history->size() && (*history)[next].atMs < endMs) model.add((*history)[next++]);
    double sum = 0;
    int count = 0;
    for (const auto& [item, memory] : model.all()) {
      if (kind != 0 && item.value >> 56 != kind) continue;
      // Every item answered so far counts equally, with its recall taken at the day's end from its
      // last review.
      sum += model.fsrs().recall(daysBetween(memory.lastReviewMs, endMs), memory.state.stability);
      ++count;
    }
    // −1 marks a day before any item of the chosen kind was answered.
    d.meanRecall = count > 0 ? sum / count : -1;
  }
  return true;
}

std::optional<MemoryModel> AnswerQueries::replayMemory(const DayClock& days) {
  std::optional<QSqlError> error;
  std::optional<std::vector<RecordedAnswer>> history = readRecordedAnswers(db_, error);
  if (!history) {
    // A failed read is reported when the callback is set, and no model is built.
    if (error && failed_) failed_(*error);
    return std::nullopt;
  }
  return MemoryModel::replay(std::move(*history), Fsrs(), days);
}

std::vector<AnswerRecord> AnswerQueries::answers(const AnswerFilter& filter) {
  std::vector<AnswerRecord> rows;
  // The success flag is dropped, so rows read before an error are still returned.
  forEachAnswer(filter, [&](const AnswerRecord& a) { rows.push_back(a); });
  return rows;
}

bool AnswerQueries::forEachAnswer(const AnswerFilter& filter,
                                  const std::function<void(const AnswerRecord&)>& row) {
  QSqlQuery query =
      filteredQuery(db_,
                    QStringLiteral("SELECT at_ms, study, staff_entry, midi_note, fret, string_row, "
                                   "answer, correct, response_ms, source, instrument FROM answers"),
                    filter, QStringLiteral(" ORDER BY at_ms, id"));
  if (!ran(query)) return false;
  while (query.next()) {
    AnswerRecord a;
    a.atMs = query.value(0).toLongLong();
    // Unknown study or source numbers fall back to a default instead of skipping the row.
    a.study = studyFromNumber(query.value(1).toInt()).value_or(StudyKind::Staff);
    a.staffEntry = query.value(2).toInt();
    a.midiNote = query.value(3).toInt();
    a.fret = query.value(4).toInt();
    a.stringRow = query.value(5).toInt();
    a.answer = query.value(6).toString();
    a.correct = query.value(7).toInt() != 0;
    a.responseMs = query.value(8).toInt();
    a.source = sourceFromNumber(query.value(9).toInt()).value_or(AnswerSource::AnswerButton);
    a.instrument = query.value(10).toInt();
    row(a);
  }
  // An error while stepping shows in lastError only after next() returns false; by then earlier
  // rows have already reached `row`.
  if (query.lastError().isValid()) {
    failed_(query.lastError());
    return false;
  }
  return true;
}

}  // namespace fretlark
