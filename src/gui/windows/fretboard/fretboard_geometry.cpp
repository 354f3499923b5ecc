#include "gui/windows/fretboard/fretboard_geometry.h"

#include <cassert>

namespace fretlark {

namespace {

// Hit columns: x range of the open strings and of frets 1 to 12 (bounds inclusive).
struct Range {
  float from, to;
  bool holds(float v) const { return v >= from && v <= to; }
};
constexpr Range kColumns[kFretCount] = {
    {0, 315},     {495, 1215},  {1290, 2055}, {2160, 2910}, {2985, 3720},
    {3825, 4470}, {4545, 5235}, {5325, 5955}, {6030, 6690}, {6730, 7395},
    {7485, 8130}, {8220, 8880}, {8955, 9600},
};
// Row ranges; neighbours share a bound, which belongs to the upper row.
constexpr Range kOpenRows[kStringCount] = {{0, 390},    {390, 660},   {660, 930},
                                           {930, 1200}, {1200, 1455}, {1455, 1800}};
constexpr Range kFretRows[kStringCount] = {{45, 375},   {375, 645},   {645, 914},
                                           {914, 1170}, {1170, 1470}, {1470, 1770}};

// Note labels: left by fret 1 to 12, top by string row.
constexpr double kLabelLeft[12] = {660,  1515, 2355, 3200, 4000, 4740,
                                   5520, 6225, 6930, 7650, 8385, 9150};
constexpr double kLabelTop[kStringCount] = {135, 405, 675, 945, 1215, 1515};

// A label's caption: the note after a blank, as the design has it.
QString blankName(int fret, int row) {
  return QLatin1Char(' ') + cellNote(fret, row);
}

}  // namespace

std::optional<FretCell> hitTest(float X, float Y) {
  for (int fret = 0; fret < kFretCount; ++fret) {
    if (!kColumns[fret].holds(X)) continue;
    const Range* rows = fret == 0 ? kOpenRows : kFretRows;
    for (int row = 0; row < kStringCount; ++row)
      if (rows[row].holds(Y)) return FretCell{fret, row};
    return std::nullopt;
  }
  return std::nullopt;
}

CellArea cellBounds(int fret, int row) {
  assert(fret >= 0 && fret < kFretCount && row >= 0 && row < kStringCount);
  const Range& column = kColumns[fret];
  const Range& rows = (fret == 0 ? kOpenRows : kFretRows)[row];
  return {column.from, rows.from, column.to, rows.to};
}

const std::array<MarkerPlace, kMarkerCount>& markerTable() {
  static const std::array<MarkerPlace, kMarkerCount> table{{
      {{0, 0}, 40, 135, true},     {{0, 1}, 40, 405, true},      {{0, 2}, 40, 675, true},
      {{0, 3}, 40, 945, true},     {{0, 4}, 40, 1215, true},     {{0, 5}, 40, 1515, true},
      {{1, 0}, 660, 135, true},    {{1, 1}, 660, 405, true},     {{1, 5}, 660, 1515, true},
      {{2, 2}, 1515, 675, true},   {{2, 3}, 1515, 945, true},    {{2, 4}, 1515, 1215, true},
      {{3, 0}, 2355, 135, true},   {{3, 1}, 2355, 405, true},    {{3, 3}, 2355, 945, true},
      {{3, 4}, 2355, 1215, true},  {{3, 5}, 2355, 1515, true},   {{4, 2}, 3255, 690, false},
      {{5, 0}, 4000, 135, true},   {{5, 1}, 4000, 420, false},   {{5, 2}, 4000, 690, false},
      {{5, 3}, 4000, 960, false},  {{5, 4}, 4000, 1230, false},  {{5, 5}, 4000, 1530, false},
      {{6, 1}, 4785, 420, false},  {{7, 0}, 5535, 150, false},   {{7, 2}, 5535, 690, false},
      {{7, 3}, 5535, 960, false},  {{7, 4}, 5535, 1230, false},  {{7, 5}, 5535, 1530, false},
      {{8, 0}, 6270, 150, false},  {{8, 1}, 6270, 420, false},   {{8, 4}, 6270, 1230, false},
      {{8, 5}, 6270, 1530, false}, {{9, 2}, 6960, 690, false},   {{9, 3}, 6960, 960, false},
      {{10, 0}, 7695, 150, false}, {{10, 1}, 7695, 420, false},  {{10, 2}, 7695, 690, false},
      {{10, 3}, 7695, 960, false}, {{10, 4}, 7695, 1230, false}, {{10, 5}, 7695, 1530, false},
      {{12, 0}, 9180, 150, false}, {{12, 1}, 9180, 420, false},  {{12, 2}, 9180, 690, false},
      {{12, 3}, 9180, 960, false}, {{12, 4}, 9180, 1230, false}, {{12, 5}, 9180, 1530, false},
  }};
  return table;
}

int markerOfCell(int fret, int row) {
  const auto& table = markerTable();
  for (int i = 0; i < kMarkerCount; ++i)
    if (table[i].cell == FretCell{fret, row}) return i;
  return -1;
}

LabelDesign noteLabelDesign(int index) {
  const FretCell cell = cellOfIndex(index);
  double left = kLabelLeft[cell.fret - 1], top = kLabelTop[cell.row];
  QString caption = blankName(cell.fret, cell.row);
  // Three labels stand off the grid; fret 6 on the G string also has no blank.
  if (index == 32) {
    left = 4725;
    caption.remove(0, 1);
  }
  if (index == 56) top = 690;
  if (index == 57) top = 960;
  return {left, top, 375, 240, caption, !isNaturalCell(cell.fret, cell.row)};
}

LabelDesign openStringLabelDesign(int row) {
  assert(row >= 0 && row < kStringCount);
  return {0, kLabelTop[row], row < 2 ? 225.0 : 240.0, 210, blankName(0, row), true};
}

}  // namespace fretlark
