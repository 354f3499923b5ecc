#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/instrument/instrument.h"
#include "core/memory/memory_model.h"

namespace fretlark {

// What the Progress window shows of the memory at one moment.
struct RecallView {
  // The predicted recall of each position of the instrument (index fret *
  // its string count + string row) and staff note (index the entry, 0
  // unused); nothing for one never answered.
  std::vector<std::optional<double>> positions;
  std::array<std::optional<double>, 22> notes{};
  // Due today: answered, and predicted below 90 % recall before the day ends
  // (the memory's day, which turns at 4 am), so those below it now as well.
  // The positions are the instrument's own.
  int duePositions = 0;
  int dueNotes = 0;
};

inline constexpr double kDueRecall = 0.9;

RecallView recallViewOf(const MemoryModel& memory, const Instrument& instrument,
                        std::int64_t nowMs);

}  // namespace fretlark
