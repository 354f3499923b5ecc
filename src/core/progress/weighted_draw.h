#pragma once

#include <array>

#include "core/progress/note_stats.h"

namespace fretlark {

// The weight of a staff note in the draw that favours weak spots: a floor of
// 1 for a note known perfectly, up to 5 for one never answered right, and 3
// (the middle) for a note without answers yet.
double weakSpotWeight(const NoteStats& stats);

// Picks a staff entry (1..21) with r in [0, 1), each entry with the chance
// of its weight among all of them; `lastEntry` (the note just shown) is left
// out, as the classic draw never shows the same note twice in a row.
// `stats` is indexed by entry; index 0 is unused.
int weightedStaffEntry(const std::array<NoteStats, 22>& stats, double r, int lastEntry);

}  // namespace fretlark
