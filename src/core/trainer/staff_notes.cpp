#include "core/trainer/staff_notes.h"

#include <cmath>

namespace fretlark {

const std::array<StaffNoteEntry, kStaffEntryCount + 1>& staffNoteTable() {
  static const std::array<StaffNoteEntry, kStaffEntryCount + 1> table{{
      {0, ' ', 0, {}},
      {640, 'D', 74, {0, 1}},
      {780, 'C', 72, {0, 1}},
      {900, 'B', 71, {1}},
      {1040, 'A', 69, {1}},
      {1140, 'G', 67, {}},
      {1280, 'F', 65, {}},
      {1380, 'E', 64, {}},
      {1520, 'D', 62, {}},
      {1620, 'C', 60, {}},
      {1760, 'B', 59, {}},
      {1860, 'A', 57, {}},
      {1960, 'G', 55, {}},
      {2100, 'F', 53, {}},
      {2200, 'E', 52, {}},
      {2340, 'D', 50, {}},
      {2440, 'C', 48, {2}},
      {2580, 'B', 47, {2}},
      {2680, 'A', 45, {2, 3}},
      {2820, 'G', 43, {2, 3}},
      {2920, 'F', 41, {2, 3, 4}},
      {3060, 'E', 40, {2, 3, 4}},
  }};
  return table;
}

int staffEntryOfDraw(float r) {
  return static_cast<int>(std::floor(r * kStaffEntryCount + 1));
}

}  // namespace fretlark
