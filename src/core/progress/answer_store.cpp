#include "core/progress/answer_store.h"

#include "core/progress/answers_csv.h"

namespace fretlark {

AnswerStore::AnswerStore(QString file, Notice notice, Options options)
    : file_(std::move(file), std::move(notice), options.busyTimeoutMs),
      queue_(
          {options.batchWaitMs, options.retryMs},
          [this](const std::deque<AnswerRecord>& batch) { return file_.write(batch); },
          [this] { file_.close(); }) {}

AnswerStore::~AnswerStore() = default;

void AnswerStore::record(const AnswerRecord& answer) {
  queue_.push(answer);
}

std::size_t AnswerStore::queued() const {
  return queue_.size();
}

bool AnswerStore::flush() {
  queue_.runAndWait([] {});
  return queued() == 0;
}

AnswerQueries AnswerStore::queries() {
  return AnswerQueries(file_.database(), [this](const QSqlError& error) { file_.fail(error); });
}

void AnswerStore::query(const std::function<void(AnswerQueries&)>& ask) {
  queue_.runAndWait([&] {
    if (!file_.open()) return;
    AnswerQueries q = queries();
    ask(q);
  });
}

std::array<NoteStats, 78> AnswerStore::cellStats(const Filter& filter) {
  std::array<NoteStats, 78> stats{};
  query([&](AnswerQueries& q) { stats = q.cellStats(filter); });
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
  queue_.post([this, filter, done = std::move(done)] {
    std::vector<DayStats> days;
    if (file_.open()) days = queries().dayStats(filter);
    done(std::move(days));
  });
}

std::vector<AnswerRecord> AnswerStore::answers(const Filter& filter) {
  std::vector<AnswerRecord> rows;
  query([&](AnswerQueries& q) { rows = q.answers(filter); });
  return rows;
}

bool AnswerStore::exportCsv(const QString& path, const Filter& filter) {
  return writeAnswersCsv(path, answers(filter));
}

bool AnswerStore::reset() {
  queue_.clear();
  bool emptied = false;
  queue_.runAndWait([&] { emptied = file_.removeAll(); });
  return emptied;
}

}  // namespace fretlark
