#include "core/trainer/memory_draw.h"

#include <algorithm>

#include "core/memory/scheduler.h"
#include "core/trainer/staff_notes.h"

namespace fretlark {

namespace {

// The staff entry of a sounding pitch, 0 when the staff has none.
int entryOfPitch(int midi) {
  for (int entry = 1; entry <= kStaffEntryCount; ++entry)
    if (staffNoteTable()[static_cast<std::size_t>(entry)].midiNote == midi) return entry;
  return 0;
}

// The staff entry of a position: the staff table's pitches are a guitar's,
// written an octave above their sound, so a cell is placed by its written note.
int entryOfCell(const Instrument& instrument, FretCell cell) {
  return entryOfPitch(instrument.writtenNote(cell) - 12);
}

std::vector<ItemKey> staffScope() {
  std::vector<int> entries;
  for (int entry = 1; entry <= kStaffEntryCount; ++entry) entries.push_back(entry);
  // Notes on the staff first, then those with more and more ledger lines.
  std::stable_sort(entries.begin(), entries.end(), [](int a, int b) {
    return staffNoteTable()[static_cast<std::size_t>(a)].ledgers.size() <
           staffNoteTable()[static_cast<std::size_t>(b)].ledgers.size();
  });
  std::vector<ItemKey> scope;
  for (const int entry : entries) scope.push_back(staffNoteItem(entry));
  return scope;
}

std::vector<ItemKey> guessScope(const Instrument& instrument) {
  const int number = instrument.progressNumber();
  std::vector<ItemKey> scope;
  for (int fret = instrument.capo; fret <= instrument.frets; ++fret)
    for (int row = instrument.stringCount() - 1; row >= 0; --row)
      if (entryOfCell(instrument, {fret, row}) != 0)
        scope.push_back(positionItem(number, row, fret));
  return scope;
}

}  // namespace

std::vector<ItemKey> memoryScope(StudyKind study, const Instrument& instrument) {
  static const std::vector<ItemKey> staff = staffScope();
  return study == StudyKind::Staff ? staff : guessScope(instrument);
}

int entryOfItem(ItemKey item, const Instrument& instrument) {
  const std::uint64_t kind = item.value >> 56;
  if (kind == staffNoteItem(0).value >> 56) return static_cast<int>(item.value & 0xffffffffu);
  if (kind == positionItem(0, 0, 0).value >> 56) {
    const int number = static_cast<int>((item.value >> 32) & 0xffff);
    const FretCell cell{static_cast<int>(item.value & 0xffff),
                        static_cast<int>((item.value >> 16) & 0xffff)};
    if (number != instrument.progressNumber() || !instrument.playable(cell)) return 0;
    return entryOfCell(instrument, cell);
  }
  return 0;
}

std::optional<int> memoryStaffEntry(StudyKind study, const Instrument& instrument,
                                    const MemoryModel& memory, std::int64_t nowMs, double r,
                                    int shownEntry) {
  std::vector<ItemKey> open;
  for (const ItemKey item : memoryScope(study, instrument))
    if (entryOfItem(item, instrument) != shownEntry) open.push_back(item);
  static const Scheduler scheduler;
  const std::optional<ItemKey> next = scheduler.next(open, memory, nowMs, std::nullopt, r);
  if (!next) return std::nullopt;
  return entryOfItem(*next, instrument);
}

}  // namespace fretlark
