#include <gtest/gtest.h>

#include "gui/windows/staff/staff_place.h"
#include "gui/windows/staff/staff_window.h"

namespace fretlark {
namespace {

// Every note the staff draws, highest first, told by its place: the words a
// listener hears must match the head a sighted player sees.
constexpr const char* kPlaces[22] = {
    nullptr,
    "above two ledger lines over the staff",      // D
    "on the second ledger line above the staff",  // C
    "above one ledger line over the staff",       // B
    "on a ledger line above the staff",           // A
    "in the space above the staff",               // G
    "on the fifth line",                          // F
    "in the fourth space",                        // E
    "on the fourth line",                         // D
    "in the third space",                         // C
    "on the third line",                          // B
    "in the second space",                        // A
    "on the second line",                         // G
    "in the first space",                         // F
    "on the first line",                          // E
    "in the space below the staff",               // D
    "on a ledger line below the staff",           // middle C
    "below one ledger line under the staff",      // B
    "on the second ledger line below the staff",  // A
    "below two ledger lines under the staff",     // G
    "on the third ledger line below the staff",   // F
    "below three ledger lines under the staff",   // E
};

TEST(StaffPlace, EveryDrawnNoteIsToldByItsPlace) {
  for (int entry = 1; entry <= 21; ++entry) {
    const int top = staffHeadTop(entry);
    const std::optional<int> step = StaffStepOfHeadTop(top);
    ASSERT_TRUE(step) << "entry " << entry << " at top " << top;
    EXPECT_EQ(*step, kHighestStaffStep - (entry - 1)) << "entry " << entry;
    EXPECT_EQ(StaffPlaceText(*step).toStdString(), kPlaces[entry]) << "entry " << entry;
  }
}

TEST(StaffPlace, AHeadAwayFromEveryStepHasNoPlace) {
  // The head's design top before the first note is placed, a head halfway
  // between two steps, and heads one step beyond the highest and lowest notes.
  for (double top : {0.0, 2280.0, 520.0, 3180.0})
    EXPECT_FALSE(StaffStepOfHeadTop(top)) << "top " << top;
  EXPECT_TRUE(StaffPlaceText(kHighestStaffStep + 1).isEmpty());
  EXPECT_TRUE(StaffPlaceText(kLowestStaffStep - 1).isEmpty());
}

}  // namespace
}  // namespace fretlark
