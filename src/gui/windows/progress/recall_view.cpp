/*
 * Builds what the recall maps and the due count show, asking the memory about each item twice:
 * once for its recall now and once for its recall at the end of the memory's day.
 */
#include "gui/windows/progress/recall_view.h"

namespace fretlark {

RecallView recallViewOf(const MemoryModel& memory, const Instrument& instrument,
                        std::int64_t nowMs) {
  RecallView view;
  const std::int64_t dayEnd = memory.days().endOfDay(nowMs);
  auto due = [&](ItemKey item) {
    const std::optional<double> atDayEnd = memory.recall(item, dayEnd);
    // An item with no prediction, one never answered, is never due.
    return atDayEnd && *atDayEnd < kDueRecall;
  };
  const int number = instrument.progressNumber();
  const int strings = instrument.stringCount();
  view.positions.resize(static_cast<std::size_t>(instrument.columnCount() * strings));
  for (int fret = 0; fret < instrument.columnCount(); ++fret)
    for (int row = 0; row < strings; ++row) {
      const ItemKey item = positionItem(number, row, fret);
      // Fret-major layout: on six strings, fret 2 and row 3 land at 2*6+3 = 15.
      view.positions[static_cast<std::size_t>(fret * strings + row)] = memory.recall(item, nowMs);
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
