#pragma once

#include <QString>
#include <optional>

namespace fretlark {

// Where a note head stands on the treble staff, told in words, so that a
// listener reads the note's place as a sighted player reads it and still has
// to name the note. Steps count half a line spacing up from the bottom line
// (0) to the space above two ledger lines over the staff (13), and down to the
// space below three ledger lines under it (-7). Lines and spaces are counted
// from the bottom, as players count them.
inline constexpr int kLowestStaffStep = -7;
inline constexpr int kHighestStaffStep = 13;

// The step of a note head whose box top is at `topTwips` on the staff
// window; none for a head that stands at no step within reach of the staff.
std::optional<int> StaffStepOfHeadTop(double topTwips);

// "on the fourth line", "in the space above the staff", "below two ledger
// lines under the staff" ...; empty outside the steps above.
QString StaffPlaceText(int step);

}  // namespace fretlark
