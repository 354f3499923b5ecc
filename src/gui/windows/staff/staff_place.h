#pragma once

#include <QString>
#include <optional>

#include "gui/windows/staff/staff_geometry.h"

namespace fretlark {

// Where a note head stands on the treble staff, told in words, so that a
// listener reads the note's place as a sighted player reads it and still has
// to name the note. The places are the staff's steps (see staff_geometry.h).

// The step of a note head whose box top is at `topTwips` on the staff
// window; none for a head that stands at no step within reach of the staff.
std::optional<int> StaffStepOfHeadTop(double topTwips);

// "on the fourth line", "in the space above the staff", "below two ledger
// lines under the staff" ...; empty outside the steps above.
QString StaffPlaceText(int step);

}  // namespace fretlark
