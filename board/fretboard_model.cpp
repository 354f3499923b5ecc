/*
 * Holds the standard-tuning fretboard as constant tables and derives notes, hit areas, marker
 * places and label designs from them. A position's note is its open string's pitch class plus the
 * fret, modulo 12, used to index names that start with a blank: CellNote drops the blank and label
 * captions keep it. HitTest and CellBounds read the same column and row ranges, so a position's
 * bounds are exactly the area that hits it. Label indexes run fret by fret from fret 1, and
 * AccidentalTable and NoteLabelDesign build on that numbering through CellOfIndex.
 */
#include "board/fretboard_model.h"

#include <array>
#include <cassert>

namespace fretlark {

namespace {

// Pitch-class names with the blank the note labels' captions start with; the
// note itself is the text after the blank.
constexpr const char* kBlankNames[12] = {" C",  " C#", " D",  " D#", " E",  " F",
                                         " F#", " G",  " G#", " A",  " A#", " B"};
// Pitch class of each open string, high E down to low E.
constexpr int kOpenPitch[kStringCount] = {4, 11, 7, 2, 9, 4};
// Standard tuning as it sounds: E4 B3 G3 D3 A2 E2.
constexpr int kOpenMidi[kStringCount] = {64, 59, 55, 50, 45, 40};
// This is checked at compile time, so CellNote and CellMidiNote cannot disagree about a string.
// For example, the B string has 59 % 12 = 11.
static_assert([] {
  for (int row = 0; row < kStringCount; ++row)
    if (kOpenMidi[row] % 12 != kOpenPitch[row]) return false;
  return true;
}());

// For example, fret 2 on row 2 (pitch 7) gives (7 + 2) % 12 = 9, which is " A".
const char* blankName(int fret, int row) {
  return kBlankNames[(kOpenPitch[row] + fret) % 12];
}

// Hit columns: x range of the open strings and of frets 1 to 12 (bounds inclusive).
struct Range {
  float from, to;
  bool holds(float v) const { return v >= from && v <= to; }
};
// X values between the ranges, such as 316 to 494, belong to no column, and HitTest returns none
// there.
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

}  // namespace

QLatin1String CellNote(int fret, int row) {
  assert(fret >= 0 && fret < kFretCount && row >= 0 && row < kStringCount);
  // The + 1 skips the leading blank of the name.
  return QLatin1String(blankName(fret, row) + 1);
}

int CellMidiNote(int fret, int row) {
  assert(fret >= 0 && fret < kFretCount && row >= 0 && row < kStringCount);
  return kOpenMidi[row] + fret;
}

QLatin1String PitchName(int midiNote) {
  static constexpr std::array<const char*, 12> kNames{"C",  "C#", "D",  "D#", "E",  "F",
                                                      "F#", "G",  "G#", "A",  "A#", "B"};
  // Adding 12 before the second modulo keeps negative notes in 0 to 11: -1 % 12 is -1, and (-1 +
  // 12) % 12 is 11, which is B.
  return QLatin1String(kNames[static_cast<std::size_t>(((midiNote % 12) + 12) % 12)]);
}

QString PitchNameWithOctave(int midiNote) {
  // Octaves change at C; MIDI note 60 is C4. The floor keeps notes under C-1 right.
  const int octave = (midiNote >= 0 ? midiNote / 12 : (midiNote - 11) / 12) - 1;
  return PitchName(midiNote) + QString::number(octave);
}

bool IsNaturalCell(int fret, int row) {
  // A name of one character has no '#'.
  return CellNote(fret, row).size() == 1;
}

int CellIndex(int fret, int row) {
  // Open strings have no note label, so fret 0 is out of range here. For example, fret 3 on row 2
  // gives 2 * 6 + 2 = 14.
  assert(fret >= 1 && fret < kFretCount && row >= 0 && row < kStringCount);
  return (fret - 1) * kStringCount + row;
}

FretCell CellOfIndex(int index) {
  assert(index >= 0 && index < kNoteLabelCount);
  // Index 14 gives 14 / 6 + 1 = fret 3 and 14 % 6 = row 2, the inverse of CellIndex.
  return {index / kStringCount + 1, index % kStringCount};
}

std::optional<FretCell> HitTest(float X, float Y) {
  // The first column holding X decides the result. If Y lies in none of that column's rows, the
  // answer is none, and no later column is tried.
  for (int fret = 0; fret < kFretCount; ++fret) {
    if (!kColumns[fret].holds(X)) continue;
    const Range* rows = fret == 0 ? kOpenRows : kFretRows;
    for (int row = 0; row < kStringCount; ++row)
      if (rows[row].holds(Y)) return FretCell{fret, row};
    return std::nullopt;
  }
  return std::nullopt;
}

CellArea CellBounds(int fret, int row) {
  assert(fret >= 0 && fret < kFretCount && row >= 0 && row < kStringCount);
  const Range& column = kColumns[fret];
  // Fret 0 uses the open-string rows and the others use the fretted rows, as in HitTest.
  const Range& rows = (fret == 0 ? kOpenRows : kFretRows)[row];
  return {column.from, rows.from, column.to, rows.to};
}

const std::array<MarkerPlace, kMarkerCount>& MarkerTable() {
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

int MarkerOfCell(int fret, int row) {
  const auto& table = MarkerTable();
  // This is a linear scan of the 48 entries. Any position not listed, every sharp among them,
  // gives -1.
  for (int i = 0; i < kMarkerCount; ++i)
    if (table[i].cell == FretCell{fret, row}) return i;
  return -1;
}

const std::array<AccidentalName, kAccidentalCount>& AccidentalTable() {
  static const std::array<AccidentalName, kAccidentalCount> table = [] {
    // Each sharp's flat name is the next letter up with a flat.
    auto flatOf = [](QLatin1String sharp) {
      // "C#" becomes "Db" and "A#" becomes "Bb". The sharp names in kBlankNames all begin with one
      // of these five letters.
      static constexpr const char* kFlats[] = {"Db", "Eb", "Gb", "Ab", "Bb"};
      static constexpr char kSharpLetters[] = {'C', 'D', 'F', 'G', 'A'};
      for (int i = 0; i < 5; ++i)
        if (sharp.at(0) == QLatin1Char(kSharpLetters[i])) return QLatin1String(kFlats[i]);
      return QLatin1String();
    };
    std::array<AccidentalName, kAccidentalCount> out{};
    int n = 0;
    // Label indexes are walked in ascending order, so the table comes out in ascending index, and
    // the assert checks that exactly 30 were found.
    for (int index = 0; index < kNoteLabelCount; ++index) {
      const FretCell cell = CellOfIndex(index);
      if (IsNaturalCell(cell.fret, cell.row)) continue;
      const QLatin1String sharp = CellNote(cell.fret, cell.row);
      out[n++] = {index, sharp, flatOf(sharp)};
    }
    assert(n == kAccidentalCount);
    return out;
  }();
  return table;
}

LabelDesign NoteLabelDesign(int index) {
  const FretCell cell = CellOfIndex(index);
  double left = kLabelLeft[cell.fret - 1], top = kLabelTop[cell.row];
  const char* caption = blankName(cell.fret, cell.row);
  // Three labels stand off the grid; fret 6 on the G string also has no blank.
  if (index == 32) {
    left = 4725;
    ++caption;
  }
  if (index == 56) top = 690;
  if (index == 57) top = 960;
  // Every note label is 375 by 240. Only the accidental ones are centred.
  return {left, top, 375, 240, QLatin1String(caption), !IsNaturalCell(cell.fret, cell.row)};
}

LabelDesign OpenStringLabelDesign(int row) {
  assert(row >= 0 && row < kStringCount);
  // Open-string labels stand at left 0 and are 225 wide on the top two rows and 240 wide below
  // them. They are always centred, and their caption keeps the blank.
  return {0, kLabelTop[row], row < 2 ? 225.0 : 240.0, 210, QLatin1String(blankName(0, row)), true};
}

}  // namespace fretlark
