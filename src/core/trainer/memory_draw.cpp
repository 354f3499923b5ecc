#include "core/trainer/memory_draw.h"

#include <algorithm>

#include "core/instrument/fretboard_model.h"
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

std::vector<ItemKey> guessScope() {
  std::vector<ItemKey> scope;
  for (int fret = 0; fret < kFretCount; ++fret)
    for (int row = kStringCount - 1; row >= 0; --row)
      if (entryOfPitch(cellMidiNote(fret, row)) != 0) scope.push_back(positionItem(0, row, fret));
  return scope;
}

}  // namespace

const std::vector<ItemKey>& memoryScope(StudyKind study) {
  static const std::vector<ItemKey> staff = staffScope();
  static const std::vector<ItemKey> guess = guessScope();
  return study == StudyKind::Staff ? staff : guess;
}

int entryOfItem(ItemKey item) {
  const std::uint64_t kind = item.value >> 56;
  if (kind == staffNoteItem(0).value >> 56) return static_cast<int>(item.value & 0xffffffffu);
  if (kind == positionItem(0, 0, 0).value >> 56) {
    const int string = static_cast<int>((item.value >> 16) & 0xffff);
    const int fret = static_cast<int>(item.value & 0xffff);
    if (string >= kStringCount || fret >= kFretCount) return 0;
    return entryOfPitch(cellMidiNote(fret, string));
  }
  return 0;
}

std::optional<int> memoryStaffEntry(StudyKind study, const MemoryModel& memory, std::int64_t nowMs,
                                    double r, int shownEntry) {
  std::vector<ItemKey> open;
  for (const ItemKey item : memoryScope(study))
    if (entryOfItem(item) != shownEntry) open.push_back(item);
  static const Scheduler scheduler;
  const std::optional<ItemKey> next = scheduler.next(open, memory, nowMs, std::nullopt, r);
  if (!next) return std::nullopt;
  return entryOfItem(*next);
}

}  // namespace fretlark
