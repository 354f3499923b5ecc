/*
 * Keeps the per-item FSRS memory. DayClock turns epoch milliseconds into local study days. add
 * grades an answer by its study's bands, then either starts the item's state or moves it on by the
 * whole days since its last review. replay sorts a history and feeds each answer to add in turn.
 */
#include "core/memory/memory_model.h"

#include <algorithm>

namespace fretlark {

namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  // Rounds towards minus infinity, so -1 ms falls on day -1, not day 0.
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

std::int64_t DayClock::dayOf(std::int64_t atMs) const {
  // The shift puts the rollover hour at midnight: at UTC+1 with rollover 4 it is -3 h, so 03:00
  // local counts as the day before.
  const std::int64_t shift = (static_cast<std::int64_t>(utcOffsetMinutes) * 60 -
                              static_cast<std::int64_t>(rolloverHour) * 3600) *
                             1000;
  return floorDiv(atMs + shift, kMsPerDay);
}

std::int64_t DayClock::endOfDay(std::int64_t atMs) const {
  const std::int64_t shift = (static_cast<std::int64_t>(utcOffsetMinutes) * 60 -
                              static_cast<std::int64_t>(rolloverHour) * 3600) *
                             1000;
  // Day numbers back to UTC milliseconds: the next day's start with the shift undone.
  return (dayOf(atMs) + 1) * kMsPerDay - shift;
}

double daysBetween(std::int64_t fromMs, std::int64_t toMs) {
  if (toMs <= fromMs) return 0;
  return static_cast<double>(toMs - fromMs) / kMsPerDay;
}

MemoryModel::MemoryModel(const Fsrs& fsrs, DayClock days) : fsrs_(fsrs), days_(days) {}

Grade MemoryModel::add(const RecordedAnswer& answer) {
  // Graded before the answer joins the bands, as prepare in fitting.cpp does, so both see the same
  // grades.
  const Grade grade = bands_.grade(answer.study, answer.right, answer.answerMs);
  bands_.add(answer.study, answer.right, answer.answerMs);
  const std::int64_t day = days_.dayOf(answer.atMs);
  auto [it, isNew] = items_.try_emplace(answer.item);
  ItemMemory& m = it->second;
  if (isNew) {
    m.state = fsrs_.first(grade);
    m.introducedAt = answers_;
    lastIntroducedAt_ = answers_;
  } else {
    // The gap is held between 0 and 1,000,000 days so that it fits an int.
    const std::int64_t elapsed = std::max<std::int64_t>(0, day - m.lastDay);
    m.state =
        fsrs_.next(m.state, static_cast<int>(std::min<std::int64_t>(elapsed, 1'000'000)), grade);
    if (grade == Grade::Again) ++m.lapses;
  }
  // An answer out of order does not move the item's clock back.
  if (isNew || answer.atMs >= m.lastReviewMs) {
    m.lastReviewMs = answer.atMs;
    m.lastDay = day;
  }
  ++m.reviews;
  ++answers_;
  return grade;
}

MemoryModel MemoryModel::replay(std::vector<RecordedAnswer> history, const Fsrs& fsrs,
                                DayClock days) {
  std::stable_sort(
      history.begin(), history.end(),
      [](const RecordedAnswer& a, const RecordedAnswer& b) { return a.atMs < b.atMs; });
  MemoryModel model(fsrs, days);
  model.items_.reserve(1024);
  for (const RecordedAnswer& a : history) model.add(a);
  return model;
}

std::optional<double> MemoryModel::recall(ItemKey item, std::int64_t atMs) const {
  const ItemMemory* m = find(item);
  if (!m) return std::nullopt;
  return fsrs_.recall(daysBetween(m->lastReviewMs, atMs), m->state.stability);
}

const ItemMemory* MemoryModel::find(ItemKey item) const {
  const auto it = items_.find(item);
  return it == items_.end() ? nullptr : &it->second;
}

}  // namespace fretlark
