#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "core/memory/item_key.h"
#include "core/memory/memory_model.h"

namespace fretlark {

struct SchedulerOptions {
  // Two items whose chances of being forgotten lie within this fraction of
  // each other are a toss-up, so the order is not predictable.
  double jitter = 0.25;
  // While an answered item is predicted below this recall, it comes before
  // anything new.
  double dueRecall = 0.9;
  // New items come a few at a time: at least this many answers to items
  // answered before between two new ones.
  int answersBetweenNewItems = 3;
  // A new item is taken from the first this many not yet answered, in the
  // order the scope lists them.
  int newItemChoice = 3;
};

// Chooses what to ask next: of the items in scope, the one the player is most
// likely to have forgotten now, by the memory model; never the item just
// asked while there is another; items never answered are brought in a few at
// a time, when nothing answered before is due.
class Scheduler {
 public:
  explicit Scheduler(SchedulerOptions options = {});

  // `r` is a uniform draw in [0, 1) from the program's random source; the
  // same model, time, scope and r give the same item. Nothing for an empty
  // scope.
  std::optional<ItemKey> next(std::span<const ItemKey> scope, const MemoryModel& memory,
                              std::int64_t nowMs, std::optional<ItemKey> last, double r) const;

  const SchedulerOptions& options() const { return options_; }

 private:
  SchedulerOptions options_;
};

}  // namespace fretlark
