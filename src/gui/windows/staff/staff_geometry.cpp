/*
 * Maps the staff's steps to ledger lines and y positions back to steps.
 */
#include "gui/windows/staff/staff_geometry.h"

#include <cmath>

namespace fretlark {

std::vector<int> ledgerStepsAt(int step) {
  std::vector<int> out;
  for (int ledger : kLedgerLineSteps)
    if ((ledger > 0 && step >= ledger) || (ledger < 0 && step <= ledger)) out.push_back(ledger);
  return out;
}

std::optional<int> StaffGeometry::stepAt(double y, double tolerance) const {
  // With the staff window's staff, y 2100 gives (2340 - 2100) / 120 = 2, the second line.
  const double steps = (bottomLineY - y) / stepTwips;
  const double step = std::round(steps);
  if (std::abs(steps - step) * stepTwips > tolerance) return std::nullopt;
  if (!(step >= kLowestStaffStep && step <= kHighestStaffStep)) return std::nullopt;
  return static_cast<int>(step);
}

}  // namespace fretlark
