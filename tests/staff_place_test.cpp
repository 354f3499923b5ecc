#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/trainer/staff_notes.h"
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

// The staff window shows the ledger lines the trainer's table names for a
// note; the Progress window's staff map draws those its step needs. Both
// must be the lines a player expects under or over that note.
TEST(StaffGeometry, EachNoteShowsTheLedgerLinesItsStepNeeds) {
  for (int entry = 1; entry <= 21; ++entry) {
    std::vector<int> shown;
    for (int index : staffNoteTable()[entry].ledgers)
      shown.push_back(kLedgerLineSteps[static_cast<std::size_t>(index)]);
    std::vector<int> needed = ledgerStepsAt(staffStepOfEntry(entry));
    std::sort(shown.begin(), shown.end());
    std::sort(needed.begin(), needed.end());
    EXPECT_EQ(shown, needed) << "entry " << entry;
  }
}

}  // namespace
}  // namespace fretlark
