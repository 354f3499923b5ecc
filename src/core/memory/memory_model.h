#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "core/memory/fsrs.h"
#include "core/memory/grade_bands.h"
#include "core/memory/item_key.h"

namespace fretlark {

// One recorded answer as the memory reads it.
struct RecordedAnswer {
  ItemKey item;
  std::int64_t atMs = 0;  // when, milliseconds since the Unix epoch (UTC)
  bool right = false;
  int answerMs = 0;  // how long it took
  int study = 0;     // which study it was given in: the grade bands are per study
};

// Where one day ends and the next begins: a player who practises past
// midnight is still in the evening's session until the small hours.
struct DayClock {
  int utcOffsetMinutes = 0;  // the player's local time zone
  int rolloverHour = 4;      // local hour at which a new day begins

  std::int64_t dayOf(std::int64_t atMs) const;
  // The first moment of the next day after `atMs`'s.
  std::int64_t endOfDay(std::int64_t atMs) const;
};

// Everything the memory knows of one item.
struct ItemMemory {
  MemoryState state;
  std::int64_t lastReviewMs = 0;
  std::int64_t lastDay = 0;  // DayClock day of the last review
  int reviews = 0;
  int lapses = 0;                 // answers graded Again after the first
  std::int64_t introducedAt = 0;  // the number of the answer that first asked it, from 0
};

// The memory of every item answered so far, kept up to date answer by answer
// with FSRS (the default weights unless fitted ones are given). Built from a
// recorded history by replaying it, which takes no windows and no database, so
// it can run on any thread.
class MemoryModel {
 public:
  explicit MemoryModel(const Fsrs& fsrs = Fsrs(), DayClock days = {});

  // Takes one answer in; answers are expected in time order, and one that
  // claims to come before the item's last review counts as the same day.
  // Returns the grade it was given.
  Grade add(const RecordedAnswer& answer);
  // A model built from a whole history, in time order (the order of answers
  // with the same time is kept).
  static MemoryModel replay(std::vector<RecordedAnswer> history, const Fsrs& fsrs = Fsrs(),
                            DayClock days = {});

  // The predicted chance of recalling the item at `atMs`; nothing for an item
  // never answered.
  std::optional<double> recall(ItemKey item, std::int64_t atMs) const;
  const ItemMemory* find(ItemKey item) const;
  const std::unordered_map<ItemKey, ItemMemory>& all() const { return items_; }

  // Puts back a memory kept elsewhere (the progress file) as it was: an
  // item's state, and the count of answers taken with the number of the one
  // that brought the latest new item (-1 for none).
  void restore(ItemKey item, const ItemMemory& memory) { items_[item] = memory; }
  void restoreCounts(std::int64_t answers, std::int64_t lastIntroducedAt) {
    answers_ = answers;
    lastIntroducedAt_ = lastIntroducedAt;
  }
  std::int64_t lastIntroducedAt() const { return lastIntroducedAt_; }

  std::size_t items() const { return items_.size(); }
  std::int64_t answers() const { return answers_; }
  // Answers taken after the latest first answer to an item (all of them when
  // there was none).
  std::int64_t answersSinceNewItem() const {
    return lastIntroducedAt_ < 0 ? answers_ : answers_ - lastIntroducedAt_ - 1;
  }

  const Fsrs& fsrs() const { return fsrs_; }
  const DayClock& days() const { return days_; }
  const GradeBands& bands() const { return bands_; }
  GradeBands& bands() { return bands_; }

 private:
  Fsrs fsrs_;
  DayClock days_;
  GradeBands bands_;
  std::unordered_map<ItemKey, ItemMemory> items_;
  std::int64_t answers_ = 0;
  std::int64_t lastIntroducedAt_ = -1;
};

// Days, with their fractions, from one time to a later one; 0 when the second
// is not later.
double daysBetween(std::int64_t fromMs, std::int64_t toMs);

}  // namespace fretlark
