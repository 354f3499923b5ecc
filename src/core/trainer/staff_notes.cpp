/*
 * Holds the staff table as a function-local static, built on the first call and then handed out by
 * reference, and turns a uniform draw into a staff entry.
 */
#include "core/trainer/staff_notes.h"

#include <cmath>

namespace fretlark {

const std::array<StaffNoteEntry, kStaffEntryCount + 1>& staffNoteTable() {
  static const std::array<StaffNoteEntry, kStaffEntryCount + 1> table{{
      {' ', 0, {}},          // unused
      {'D', 74, {0, 1}},     // 1
      {'C', 72, {0, 1}},     // 2
      {'B', 71, {1}},        // 3
      {'A', 69, {1}},        // 4
      {'G', 67, {}},         // 5
      {'F', 65, {}},         // 6
      {'E', 64, {}},         // 7
      {'D', 62, {}},         // 8
      {'C', 60, {}},         // 9
      {'B', 59, {}},         // 10
      {'A', 57, {}},         // 11
      {'G', 55, {}},         // 12
      {'F', 53, {}},         // 13
      {'E', 52, {}},         // 14
      {'D', 50, {}},         // 15
      {'C', 48, {2}},        // 16
      {'B', 47, {2}},        // 17
      {'A', 45, {2, 3}},     // 18
      {'G', 43, {2, 3}},     // 19
      {'F', 41, {2, 3, 4}},  // 20
      {'E', 40, {2, 3, 4}},  // 21
  }};
  return table;
}

int staffEntryOfDraw(float r) {
  // Scaled by 21 and shifted past the unused index 0: r = 0 gives 1, and r = 0.99 gives
  // floor(21.79) = 21.
  return static_cast<int>(std::floor(r * kStaffEntryCount + 1));
}

}  // namespace fretlark
