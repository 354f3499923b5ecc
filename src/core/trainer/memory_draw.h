#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/instrument/instrument.h"
#include "core/memory/memory_model.h"
#include "core/trainer/answer.h"

namespace fretlark {

// What a study that draws a staff note asks about, in the order a beginner
// learns it: the staff study its notes, those on the staff before those on
// ledger lines; Guess Notes the instrument's playable positions whose note
// the staff writes, the lowest frets first (the open strings, or the capo's
// fret), then fret by fret up the neck, the low strings first in each.
std::vector<ItemKey> memoryScope(StudyKind study, const Instrument& instrument);

// The staff entry that asks for an item of the scope: the note itself, or the
// staff note a position of the instrument sounds; 0 for a position of another
// instrument, one off its board, or one the staff does not write.
int entryOfItem(ItemKey item, const Instrument& instrument);

// Practise by Memory's next staff entry for the staff study or Guess Notes
// on `instrument`: the item of the study's scope the player is most likely
// to have forgotten at `nowMs` (FSRS over the recorded answers), a few new
// ones at a time. Any item that would show `shownEntry` again is left out,
// so a note never comes twice in a row. `r` is one uniform draw from the
// program's random source. Nothing when the scope holds nothing else.
std::optional<int> memoryStaffEntry(StudyKind study, const Instrument& instrument,
                                    const MemoryModel& memory, std::int64_t nowMs, double r,
                                    int shownEntry);

}  // namespace fretlark
