#include "gui/windows/progress/recall_view.h"

namespace fretlark {

RecallView recallViewOf(const MemoryModel& memory, std::int64_t nowMs) {
  RecallView view;
  const std::int64_t dayEnd = memory.days().endOfDay(nowMs);
  auto due = [&](ItemKey item) {
    const std::optional<double> atDayEnd = memory.recall(item, dayEnd);
    return atDayEnd && *atDayEnd < kDueRecall;
  };
  for (int fret = 0; fret < 13; ++fret)
    for (int row = 0; row < 6; ++row) {
      const ItemKey item = positionItem(0, row, fret);
      view.positions[static_cast<std::size_t>(fret * 6 + row)] = memory.recall(item, nowMs);
      if (due(item)) ++view.duePositions;
    }
  for (int entry = 1; entry <= 21; ++entry) {
    const ItemKey item = staffNoteItem(entry);
    view.notes[static_cast<std::size_t>(entry)] = memory.recall(item, nowMs);
    if (due(item)) ++view.dueNotes;
  }
  return view;
}

}  // namespace fretlark
