#pragma once

#include <array>
#include <optional>
#include <vector>

namespace fretlark {

// The treble staff as the windows draw it. A place on it is a step: half a
// line spacing up from the bottom line (0), to the space above two ledger
// lines over the staff (13) and down to the space below three ledger lines
// under it (-7). Lines and spaces are counted from the bottom, as players
// count them.
inline constexpr int kLowestStaffStep = -7;
inline constexpr int kHighestStaffStep = 13;

// The five lines, top to bottom.
inline constexpr std::array<int, 5> kStaffLineSteps{8, 6, 4, 2, 0};
// The ledger lines: the two above the staff, then the three below it, each
// outwards from the staff.
inline constexpr std::array<int, 5> kLedgerLineSteps{12, 10, -2, -4, -6};

// The step of a staff entry: 1, the high D, to 21, the low E.
constexpr int staffStepOfEntry(int entry) {
  return kHighestStaffStep + 1 - entry;
}

// The ledger lines a note head at `step` stands on or beyond.
std::vector<int> ledgerStepsAt(int step);

// A staff drawn at some place and size, in twips.
struct StaffGeometry {
  double bottomLineY;  // from the top of what the staff is drawn on
  double stepTwips;    // half a line spacing

  constexpr double yOfStep(int step) const { return bottomLineY - step * stepTwips; }
  // The step at y, when y lies within `tolerance` of one within the staff's
  // reach (kLowestStaffStep to kHighestStaffStep).
  std::optional<int> stepAt(double y, double tolerance) const;
};

// The staff window's staff: the bottom line at 2340 twips, lines 240 apart.
inline constexpr StaffGeometry kStaffWindowStaff{2340, 120};

}  // namespace fretlark
