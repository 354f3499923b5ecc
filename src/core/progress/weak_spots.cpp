/*
 * Keeps each staff entry's latest answers, 1 to 21, at most kLastAnswers each, oldest first. load
 * replaces them from newest-first lists, and add appends one and drops the oldest past the limit.
 * draw tallies every entry into stats and hands them to weightedStaffEntry. Index 0 always stays
 * empty.
 */
#include "core/progress/weak_spots.h"

#include <algorithm>

#include "core/progress/weighted_draw.h"

namespace fretlark {

namespace {

bool isEntry(int entry) {
  return entry >= 1 && entry <= 21;
}

}  // namespace

void WeakSpots::load(const Latest& latest) {
  clear();
  for (int entry = 1; entry <= 21; ++entry) {
    const auto& newestFirst = latest[static_cast<std::size_t>(entry)];
    const auto count = std::min<std::size_t>(newestFirst.size(), kLastAnswers);
    auto& kept = latest_[static_cast<std::size_t>(entry)];
    // Walking backwards from the count-th newest answer turns the order round: newest-first [a, b,
    // c] with a count of 2 keeps [b, a].
    kept.assign(newestFirst.rend() - static_cast<std::ptrdiff_t>(count), newestFirst.rend());
  }
}

void WeakSpots::add(int entry, bool right, int responseMs) {
  // Entries outside 1..21 are ignored rather than stored.
  if (!isEntry(entry)) return;
  auto& kept = latest_[static_cast<std::size_t>(entry)];
  kept.push_back({right, responseMs});
  if (kept.size() > kLastAnswers) kept.pop_front();
}

void WeakSpots::clear() {
  for (auto& kept : latest_) kept.clear();
}

NoteStats WeakSpots::stats(int entry) const {
  NoteStatsTally tally;
  if (!isEntry(entry)) return tally.stats();
  for (const AnswerStore::Outcome& o : latest_[static_cast<std::size_t>(entry)])
    tally.add(o.right, o.responseMs);
  return tally.stats();
}

int WeakSpots::draw(double r, int shownEntry) const {
  // Entry 0 keeps its default stats and is never drawn.
  std::array<NoteStats, 22> all{};
  for (int entry = 1; entry <= 21; ++entry) all[static_cast<std::size_t>(entry)] = stats(entry);
  return weightedStaffEntry(all, r, shownEntry);
}

}  // namespace fretlark
