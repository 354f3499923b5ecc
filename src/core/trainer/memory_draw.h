#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/memory/memory_model.h"
#include "core/trainer/answer.h"

namespace fretlark {

// What a study that draws a staff note asks about, in the order a beginner
// learns it: the staff study its notes, those on the staff before those on
// ledger lines; Guess Notes the board's positions that sound a staff note,
// the open strings first, then fret by fret up the neck.
const std::vector<ItemKey>& memoryScope(StudyKind study);

// The staff entry that asks for an item of the scope: the note itself, or the
// staff note a position sounds.
int entryOfItem(ItemKey item);

// Practise by Memory's next staff entry for the staff study or Guess Notes:
// the item of the study's scope the player is most likely to have forgotten
// at `nowMs` (FSRS over the recorded answers), a few new ones at a time. Any
// item that would show `shownEntry` again is left out, so a note never comes
// twice in a row. `r` is one uniform draw from the program's random source.
// Nothing when the scope holds nothing else.
std::optional<int> memoryStaffEntry(StudyKind study, const MemoryModel& memory, std::int64_t nowMs,
                                    double r, int shownEntry);

}  // namespace fretlark
