#include "gui/windows/staff/staff_place.h"

#include <QCoreApplication>
#include <iterator>

namespace fretlark {

namespace {

// The staff window's note head is 240 twips high: it sits on a line when its
// centre is on it.
constexpr double kHeadHeight = 240;
// The drawn heads stand up to 20 twips off their exact step.
constexpr double kStepTolerance = 40;

// Every step's words, from the lowest (-7) up, whole phrases so that each
// language words them its own way. On and between the staff's lines, then
// the ledger lines counted outwards from it.
constexpr const char* kPlaces[] = {
    QT_TRANSLATE_NOOP("StaffPlace", "below three ledger lines under the staff"),
    QT_TRANSLATE_NOOP("StaffPlace", "on the third ledger line below the staff"),
    QT_TRANSLATE_NOOP("StaffPlace", "below two ledger lines under the staff"),
    QT_TRANSLATE_NOOP("StaffPlace", "on the second ledger line below the staff"),
    QT_TRANSLATE_NOOP("StaffPlace", "below one ledger line under the staff"),
    QT_TRANSLATE_NOOP("StaffPlace", "on a ledger line below the staff"),
    QT_TRANSLATE_NOOP("StaffPlace", "in the space below the staff"),
    QT_TRANSLATE_NOOP("StaffPlace", "on the first line"),
    QT_TRANSLATE_NOOP("StaffPlace", "in the first space"),
    QT_TRANSLATE_NOOP("StaffPlace", "on the second line"),
    QT_TRANSLATE_NOOP("StaffPlace", "in the second space"),
    QT_TRANSLATE_NOOP("StaffPlace", "on the third line"),
    QT_TRANSLATE_NOOP("StaffPlace", "in the third space"),
    QT_TRANSLATE_NOOP("StaffPlace", "on the fourth line"),
    QT_TRANSLATE_NOOP("StaffPlace", "in the fourth space"),
    QT_TRANSLATE_NOOP("StaffPlace", "on the fifth line"),
    QT_TRANSLATE_NOOP("StaffPlace", "in the space above the staff"),
    QT_TRANSLATE_NOOP("StaffPlace", "on a ledger line above the staff"),
    QT_TRANSLATE_NOOP("StaffPlace", "above one ledger line over the staff"),
    QT_TRANSLATE_NOOP("StaffPlace", "on the second ledger line above the staff"),
    QT_TRANSLATE_NOOP("StaffPlace", "above two ledger lines over the staff"),
};
static_assert(std::size(kPlaces) == kHighestStaffStep - kLowestStaffStep + 1);

}  // namespace

std::optional<int> StaffStepOfHeadTop(double topTwips) {
  return kStaffWindowStaff.stepAt(topTwips + kHeadHeight / 2, kStepTolerance);
}

QString StaffPlaceText(int step) {
  if (step < kLowestStaffStep || step > kHighestStaffStep) return {};
  return QCoreApplication::translate("StaffPlace", kPlaces[step - kLowestStaffStep]);
}

}  // namespace fretlark
