/*
 * Maps fretboard positions to twips and back. A six-string board to the 12th fret reads fixed
 * tables of hit columns, hit rows, marker places and label places, while BoardGeometry computes
 * the same items from the string and fret counts for any other instrument. BoardGeometry then
 * mirrors items across boardWidth_ for a left-handed instrument, so callers always get the places
 * as the screen shows them. Hit testing and cell bounds both come from the same row and column
 * ranges, so a press and the mark drawn for it agree.
 */
#include "gui/windows/fretboard/fretboard_geometry.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace fretlark {

namespace {

// Hit columns: x range of the open strings and of frets 1 to 12 (bounds inclusive).
struct Range {
  float from, to;
  bool holds(float v) const { return v >= from && v <= to; }
};
// Indexed by fret, 0 being the open strings. The gap from 315 to 495 holds the nut, so
// hitTest(400, Y) finds no position for any Y.
constexpr Range kColumns[kFretCount] = {
    {0, 315},     {495, 1215},  {1290, 2055}, {2160, 2910}, {2985, 3720},
    {3825, 4470}, {4545, 5235}, {5325, 5955}, {6030, 6690}, {6730, 7395},
    {7485, 8130}, {8220, 8880}, {8955, 9600},
};
// Row ranges; neighbours share a bound, which belongs to the upper row.
constexpr Range kOpenRows[kStringCount] = {{0, 390},    {390, 660},   {660, 930},
                                           {930, 1200}, {1200, 1455}, {1455, 1800}};
// Fretted rows start at 45, so a press above Y 45 finds a position only in the open column, whose
// rows start at 0.
constexpr Range kFretRows[kStringCount] = {{45, 375},   {375, 645},   {645, 914},
                                           {914, 1170}, {1170, 1470}, {1470, 1770}};

// Note labels: left by fret 1 to 12, top by string row.
constexpr double kLabelLeft[12] = {660,  1515, 2355, 3200, 4000, 4740,
                                   5520, 6225, 6930, 7650, 8385, 9150};
// Shared by the note labels and by the open-string labels in openStringLabelDesign.
constexpr double kLabelTop[kStringCount] = {135, 405, 675, 945, 1215, 1515};

// A label's caption: the note after a blank, as the design has it.
QString blankName(int fret, int row) {
  return QLatin1Char(' ') + cellNote(fret, row);
}

}  // namespace

// Columns do not overlap, so the first column holding X decides, and a Y outside all its rows
// gives none without trying later columns. Example: X 500 lies in fret 1's column (495 to 1215),
// and Y 400 in kFretRows row 1 (375 to 645), so the result is fret 1, row 1.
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
  // The row table is picked by fret just as in hitTest, so the area returned is exactly the one
  // hitTest answers for.
  const Range& rows = (fret == 0 ? kOpenRows : kFretRows)[row];
  return {column.from, rows.from, column.to, rows.to};
}

// Built once, on the first call, and shared by every later caller.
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
  // Positions the table lacks give -1: markerOfCell(1, 2) is -1, since fret 1 lists only rows 0, 1
  // and 5.
  return -1;
}

LabelDesign noteLabelDesign(int index) {
  const FretCell cell = cellOfIndex(index);
  // kLabelLeft starts at fret 1, so the index must name a fretted position, fret 1 to 12.
  double left = kLabelLeft[cell.fret - 1], top = kLabelTop[cell.row];
  QString caption = blankName(cell.fret, cell.row);
  // Three labels stand off the grid; fret 6 on the G string also has no blank.
  if (index == 32) {
    left = 4725;
    caption.remove(0, 1);
  }
  if (index == 56) top = 690;
  if (index == 57) top = 960;
  // Accidentals are centred in their 375-twip boxes, naturals left-aligned.
  return {left, top, 375, 240, caption, !isNaturalCell(cell.fret, cell.row)};
}

LabelDesign openStringLabelDesign(int row) {
  assert(row >= 0 && row < kStringCount);
  // Open-string labels are always centred; rows 0 and 1 are 225 wide, the others 240.
  return {0, kLabelTop[row], row < 2 ? 225.0 : 240.0, 210, blankName(0, row), true};
}

}  // namespace fretlark

namespace fretlark {

namespace {

// The computed board: strings 273 twips apart from 255 down, the nut at 420,
// the open strings left of it; the frets as wide as the designed board's
// until the board would outgrow a 1280-pixel screen, then narrower.
constexpr double kFirstString = 255;
constexpr double kStringPitch = 273;
constexpr double kNutX = 420;
constexpr double kWidestFret = 840;
constexpr double kWidestBoard = 18465;  // 1280 pixels less the window's and the frame's edges
constexpr double kLabelWidth = 375, kLabelHeight = 240;
constexpr double kMarkerWidth = 240;

// Floors to a multiple of 15 twips: 853 gives 840, 1193 gives 1185.
double onPixel(double twips) {
  return std::floor(twips / 15) * 15;
}

constexpr int kInlayFrets[] = {3, 5, 7, 9, 12, 15, 17, 19, 21, 24};

// Teens take "th": 11 gives "11th", 21 gives "21st", 22 gives "22nd", 13 gives "13th".
QString ordinal(int fret) {
  if (fret % 10 == 1 && fret != 11) return QStringLiteral("%1st").arg(fret);
  if (fret % 10 == 2 && fret != 12) return QStringLiteral("%1nd").arg(fret);
  if (fret % 10 == 3 && fret != 13) return QStringLiteral("%1rd").arg(fret);
  return QStringLiteral("%1th").arg(fret);
}

}  // namespace

BoardGeometry::BoardGeometry(const Instrument& instrument)
    : instrument_(instrument), designed_(instrument.stringCount() == 6 && instrument.frets == 12) {
  if (designed_) {
    boardWidth_ = 9750;
    boardHeight_ = 1935;
    // fretWidth_ is never read on the designed board: fretWireX is reached only from branches
    // taken when designed_ is false.
    fretWidth_ = 0;
  } else {
    // Example, 24 frets: (18465 - 420 - 150) / 24 is 745.6, floored to 735, below 840, so
    // boardWidth_ is 420 + 735 * 24 + 150 = 18210. With 15 frets the quotient floors to 1185 and
    // the 840 cap holds, giving 13170.
    fretWidth_ = std::min(kWidestFret, onPixel((kWidestBoard - kNutX - 150) / instrument.frets));
    boardWidth_ = kNutX + fretWidth_ * instrument.frets + 150;
    // Example, four strings: the last string lies at 255 + 3 * 273 = 1074, so the board is 1389
    // high.
    boardHeight_ = stringY(stringCount() - 1) + 315;
  }
  // Markers: the designed ones where the designed board has them, in their
  // order; the rest by the label places.
  std::vector<bool> placed(static_cast<std::size_t>(columnCount() * stringCount()), false);
  auto slot = [this](FretCell c) {
    return static_cast<std::size_t>(c.fret * stringCount() + c.row);
  };
  // Only table entries still natural under this instrument's tuning are kept; the loop below adds
  // every natural position the table lacks, and the placed flags keep it to one marker per
  // position.
  if (designed_)
    for (const MarkerPlace& place : markerTable())
      if (instrument_.isNatural(place.cell)) {
        markers_.push_back(place);
        placed[slot(place.cell)] = true;
      }
  for (int fret = 0; fret <= instrument_.frets; ++fret)
    for (int row = 0; row < stringCount(); ++row) {
      const FretCell cell{fret, row};
      if (!instrument_.isNatural(cell) || placed[slot(cell)]) continue;
      const LabelDesign label =
          fret == 0 ? rightHandedOpenLabel(row) : rightHandedNoteLabel(labelIndex(cell));
      const bool firstPosition = fret <= 3;
      // A fretted marker is centred on its column: the column centre less half the 240-twip width,
      // floored to 15.
      const double left = fret == 0 ? 40 : onPixel(columnCentre(fret) - kMarkerWidth / 2);
      // The top comes from the right-handed label so marker and label line up; markers past fret 3
      // sit 15 twips lower.
      markers_.push_back({cell, left, label.top + (firstPosition ? 0 : 15), firstPosition});
    }
  // Every left so far is right-handed, designed and computed alike; this single pass mirrors them
  // all, so none may be mirrored before it.
  for (MarkerPlace& place : markers_) place.left = shown(place.left, kMarkerWidth);
}

double BoardGeometry::fretWireX(int fret) const {
  return kNutX + fret * fretWidth_;
}

double BoardGeometry::stringY(int row) const {
  return kFirstString + row * kStringPitch;
}

// A column's x range does not depend on the row in either branch, so row 0 stands for all of them.
double BoardGeometry::columnCentre(int fret) const {
  const CellArea a = unmirroredBounds({fret, 0});
  return (a.left + a.right) / 2;
}

CellArea BoardGeometry::unmirroredBounds(FretCell cell) const {
  if (designed_) return fretlark::cellBounds(cell.fret, cell.row);
  const int last = stringCount() - 1;
  const double y = stringY(cell.row);
  const double above =
      cell.row == 0 ? (cell.fret == 0 ? 0 : 45) : std::floor((stringY(cell.row - 1) + y) / 2);
  const double below = cell.row == last ? y + (cell.fret == 0 ? 180 : 150)
                                        : std::floor((y + stringY(cell.row + 1)) / 2);
  if (cell.fret == 0) return {0, static_cast<float>(above), 315, static_cast<float>(below)};
  // With 840-twip frets, fret 1 runs from 420 + 75 = 495 to 1260 - 45 = 1215, and fret 2 from 1290
  // to 2055, the designed kColumns values.
  return {static_cast<float>(fretWireX(cell.fret - 1) + (cell.fret == 1 ? 75 : 30)),
          static_cast<float>(above), static_cast<float>(fretWireX(cell.fret) - 45),
          static_cast<float>(below)};
}

std::optional<FretCell> BoardGeometry::hitTest(float X, float Y) const {
  // Reflecting X first lets the right-handed ranges below serve both hands; Y never changes.
  if (instrument_.leftHanded) X = static_cast<float>(boardWidth_) - X;
  if (designed_) return fretlark::hitTest(X, Y);
  for (int fret = 0; fret < columnCount(); ++fret) {
    const CellArea column = unmirroredBounds({fret, 0});
    if (X < column.left || X > column.right) continue;
    for (int row = 0; row < stringCount(); ++row) {
      const CellArea a = unmirroredBounds({fret, row});
      if (Y >= a.top && Y <= a.bottom) return FretCell{fret, row};
    }
    return std::nullopt;
  }
  return std::nullopt;
}

CellArea BoardGeometry::cellBounds(FretCell cell) const {
  assert(instrument_.holds(cell));
  CellArea a = unmirroredBounds(cell);
  if (instrument_.leftHanded) {
    const float w = static_cast<float>(boardWidth_);
    // Both edges are reflected and swapped so that left stays at most right: on a 13170-wide
    // board, 495 to 1215 becomes 11955 to 12675.
    a = {w - a.right, a.top, w - a.left, a.bottom};
  }
  return a;
}

LabelDesign BoardGeometry::mirrored(LabelDesign design) const {
  // Example, designed board 9750 wide: a label at 660, 375 wide, shows at 9750 - 660 - 375 = 8715.
  design.left = shown(design.left, design.width);
  return design;
}

LabelDesign BoardGeometry::noteLabel(int index) const {
  return mirrored(rightHandedNoteLabel(index));
}

LabelDesign BoardGeometry::openStringLabel(int row) const {
  return mirrored(rightHandedOpenLabel(row));
}

LabelDesign BoardGeometry::rightHandedNoteLabel(int index) const {
  const FretCell cell = cellOfLabel(index);
  const QString caption = QLatin1Char(' ') + instrument_.note(cell);
  if (designed_) {
    LabelDesign design = noteLabelDesign(index);
    // The designed captions are the standard tuning's; the places stay.
    if (index != 32)
      design.caption = caption;
    else
      design.caption = QString(instrument_.note(cell));
    design.centred = !instrument_.isNatural(cell);
    return design;
  }
  // Centred on the column, with a top 120 above the string, half the 240 height, so the label sits
  // centred on its string.
  return {onPixel(columnCentre(cell.fret) - kLabelWidth / 2),
          stringY(cell.row) - 120,
          kLabelWidth,
          kLabelHeight,
          caption,
          !instrument_.isNatural(cell)};
}

LabelDesign BoardGeometry::rightHandedOpenLabel(int row) const {
  const QString caption = QLatin1Char(' ') + instrument_.note({0, row});
  if (designed_) {
    LabelDesign design = openStringLabelDesign(row);
    design.caption = caption;
    return design;
  }
  return {0, stringY(row) - 120, 240, 210, caption, true};
}

int BoardGeometry::markerOf(FretCell cell) const {
  for (std::size_t i = 0; i < markers_.size(); ++i)
    if (markers_[i].cell == cell) return static_cast<int>(i);
  return -1;
}

std::vector<BoardGeometry::Line> BoardGeometry::strings() const {
  std::vector<Line> lines;
  if (designed_) {
    lines = {{15, 255, 9800, 255, 1},  {0, 520, 9800, 520, 1},   {0, 780, 9800, 780, 1},
             {0, 1070, 9800, 1070, 2}, {0, 1330, 9800, 1330, 3}, {0, 1620, 9800, 1620, 3}};
  } else {
    for (int row = 0; row < stringCount(); ++row) {
      // Heavier strings are drawn heavier: wound ones from D3 down.
      const int note = instrument_.open[row];
      // Example: an open note of 40 draws 3 wide, 50 draws 2, 64 draws 1.
      const int width = note < 48 ? 3 : note < 52 ? 2 : 1;
      lines.push_back({0, stringY(row), boardWidth_ + 50, stringY(row), width});
    }
  }
  if (instrument_.leftHanded)
    for (Line& line : lines) {
      // Drawn from the right edge leftwards; a line past the edge is clipped.
      const double x1 = line.x1;
      // x1 is saved first because line.x1 is overwritten before x2 is computed from it.
      line.x1 = boardWidth_ - line.x2;
      line.x2 = boardWidth_ - x1;
    }
  return lines;
}

BoardGeometry::Line BoardGeometry::nut() const {
  const double bottom = designed_ ? 1840 : boardHeight_ - 95;
  const double x = instrument_.leftHanded ? boardWidth_ - kNutX : kNutX;
  return {x, 0, x, bottom, 10};
}

std::vector<BoardGeometry::Line> BoardGeometry::fretWires() const {
  static constexpr double kDesignedX[12] = {1260, 2100, 2940, 3780, 4520, 5260,
                                            6000, 6740, 7425, 8170, 8910, 9650};
  std::vector<Line> lines;
  const double bottom = designed_ ? 1840 : boardHeight_ - 95;
  for (int k = 0; k < instrument_.frets; ++k) {
    // Wire k sits at the body end of fret k + 1, so k runs 0 to frets - 1 and the nut is never
    // drawn here.
    double x = designed_ ? kDesignedX[k] : fretWireX(k + 1);
    if (instrument_.leftHanded) x = boardWidth_ - x;
    lines.push_back({x, designed_ && k < 6 ? 0.0 : 15.0, x, bottom, 3});
  }
  return lines;
}

std::vector<BoardGeometry::Caption> BoardGeometry::fretCaptions() const {
  struct Designed {
    const char* caption;
    double left, width;
  };
  static constexpr Designed kDesigned[13] = {
      {"1st Fret", 1020, 645}, {"2nd", 2025, 315},  {"3rd ", 2865, 285},  {"4th ", 3720, 270},
      {"5th ", 4455, 285},     {"6th ", 5190, 270}, {"7th ", 5925, 285},  {"8th ", 6660, 270},
      {"9th ", 7350, 270},     {"Nut", 360, 300},   {"10th ", 8055, 345}, {"11th ", 8805, 345},
      {"12th ", 9480, 345},
  };
  std::vector<Caption> captions;
  if (designed_) {
    for (const Designed& d : kDesigned)
      captions.push_back({QString::fromLatin1(d.caption), d.left, d.width});
  } else {
    // Each fret's number at the body end of its column, as on the designed board.
    for (int fret = 1; fret <= instrument_.frets; ++fret) {
      const QString text = fret == 1 ? QStringLiteral("1st Fret") : ordinal(fret);
      const double width = fret == 1 ? 645 : 345;
      // Captions are in window twips, hence boardLeft. Example, fret 2 with 840-twip frets: 45 +
      // 2100 - 345 + 120 = 1920.
      captions.push_back({text, boardLeft() + fretWireX(fret) - width + 120, width});
    }
    captions.push_back({QStringLiteral("Nut"), 360, 300});
  }
  if (instrument_.leftHanded)
    for (Caption& c : captions) c.left = boardLeft() + shown(c.left - boardLeft(), c.width);
  return captions;
}

std::vector<double> BoardGeometry::inlayLefts() const {
  std::vector<double> lefts;
  if (designed_) {
    lefts = {4140, 5655, 7095};
  } else {
    for (int fret : kInlayFrets)
      if (fret <= instrument_.frets) lefts.push_back(boardLeft() + columnCentre(fret) - 75);
  }
  if (instrument_.leftHanded)
    for (double& left : lefts) left = boardLeft() + shown(left - boardLeft(), 150);
  return lefts;
}

}  // namespace fretlark
