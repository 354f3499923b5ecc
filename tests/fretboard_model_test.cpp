/*
 * Checks the fixed board model for standard tuning, frets 0 to 12. hitTest turns a point into a
 * cell, cellNote and cellMidiNote name and pitch that cell, and cellIndex and cellOfIndex number
 * the fretted cells. markerTable, accidentalTable and the label designs place what is drawn over
 * those cells. A parameterised table probes hitTest at cell edges and in the gaps between cells,
 * and checks each hit by its note name. The other tests count the tables and check them against
 * one another, so a change to one table shows up as a disagreement with the rest.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>

#include "core/instrument/fretboard_model.h"
#include "gui/windows/fretboard/fretboard_geometry.h"

namespace fretlark {
namespace {

// --- Hit table: edges of the cells, and the gaps between them.

struct HitCase {
  // The point is passed to hitTest as it stands, in the same units as the marker and label places
  // checked further down.
  float x, y;
  std::optional<FretCell> cell;  // none: outside every cell
  const char* note;              // sharp name of the cell, "" for none
};

// gtest calls this to name a failing parameter, so a failure report shows only the probed point.
void PrintTo(const HitCase& c, std::ostream* os) {
  *os << "(" << c.x << ", " << c.y << ")";
}

class HitTable : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitTable, FindsTheCellAndItsNote) {
  const HitCase& c = GetParam();
  const std::optional<FretCell> hit = hitTest(c.x, c.y);
  // Presence is asserted before anything else, so the dereferences below never run when hitTest
  // and the table disagree. When both are empty, the early return ends the case.
  ASSERT_EQ(hit.has_value(), c.cell.has_value());
  if (!hit) return;
  EXPECT_EQ(hit->fret, c.cell->fret);
  EXPECT_EQ(hit->row, c.cell->row);
  // This runs only for hits, so the empty note of a miss is never compared.
  EXPECT_EQ(cellNote(hit->fret, hit->row), QLatin1String(c.note));
}

// Most pairs straddle a bound by one unit. 390/391 on the open column split rows 0 and 1,
// 1455/1456 split rows 4 and 5, and 914/915 split rows 2 and 3 at fret 2. A one-unit shift of any
// bound fails at least one case.
INSTANTIATE_TEST_SUITE_P(
    EdgePoints, HitTable,
    ::testing::Values(
        // Open strings: x 0..315; the shared bound 390 belongs to the upper row.
        HitCase{0, 0, FretCell{0, 0}, "E"}, HitCase{315, 390, FretCell{0, 0}, "E"},
        HitCase{100, 391, FretCell{0, 1}, "B"}, HitCase{100, 1800, FretCell{0, 5}, "E"},
        HitCase{100, 1455, FretCell{0, 4}, "A"}, HitCase{100, 1456, FretCell{0, 5}, "E"},
        // Fret columns: rows start at 45, and 375 is still the high E string.
        HitCase{495, 45, FretCell{1, 0}, "F"}, HitCase{495, 375, FretCell{1, 0}, "F"},
        HitCase{495, 376, FretCell{1, 1}, "C"}, HitCase{1215, 1000, FretCell{1, 3}, "D#"},
        HitCase{1500, 914, FretCell{2, 2}, "A"}, HitCase{1500, 915, FretCell{2, 3}, "E"},
        HitCase{3000, 1300, FretCell{4, 4}, "C#"}, HitCase{5655, 1335, FretCell{7, 4}, "E"},
        HitCase{6730, 645, FretCell{9, 1}, "G#"}, HitCase{8130, 1770, FretCell{10, 5}, "D"},
        HitCase{8220, 1171, FretCell{11, 4}, "G#"}, HitCase{9600, 1770, FretCell{12, 5}, "E"},
        HitCase{8955, 45, FretCell{12, 0}, "E"},
        // Outside every cell: the nut, the gaps between frets, past the 12th
        // fret, above and below the strings, left of the board.
        HitCase{316, 500, std::nullopt, ""}, HitCase{494, 500, std::nullopt, ""},
        HitCase{1216, 500, std::nullopt, ""}, HitCase{1289, 500, std::nullopt, ""},
        HitCase{6700, 500, std::nullopt, ""}, HitCase{9601, 500, std::nullopt, ""},
        HitCase{9700, 1900, std::nullopt, ""}, HitCase{495, 44, std::nullopt, ""},
        HitCase{4000, 1771, std::nullopt, ""}, HitCase{100, 1801, std::nullopt, ""},
        HitCase{-1, 100, std::nullopt, ""}));

// --- Cells, notes and indices.

TEST(FretboardCells, NaturalCellsCountByFretAndByLetter) {
  int total = 0;
  std::map<int, int> byFret;
  std::map<QString, int> byLetter;
  for (int fret = 0; fret < kFretCount; ++fret)
    for (int row = 0; row < kStringCount; ++row)
      if (isNaturalCell(fret, row)) {
        ++total;
        ++byFret[fret];
        ++byLetter[cellNote(fret, row)];
      }
  // Forty-eight naturals out of 13 × 6 = 78 cells.
  EXPECT_EQ(total, 48);
  // Fret 11 is absent because every note on it is a sharp. Frets 0 and 12 each hold all six
  // open-string names.
  const std::map<int, int> fretCounts{{0, 6}, {1, 3}, {2, 3}, {3, 5}, {4, 1},  {5, 6},
                                      {6, 1}, {7, 5}, {8, 4}, {9, 2}, {10, 6}, {12, 6}};
  EXPECT_EQ(byFret, fretCounts);
  // The counts sum to 48. E leads with 8 because each E string gives one at fret 0 and one at fret
  // 12.
  const std::map<QString, int> letterCounts{{"A", 7}, {"B", 7}, {"C", 6}, {"D", 7},
                                            {"E", 8}, {"F", 6}, {"G", 7}};
  EXPECT_EQ(byLetter, letterCounts);
}

// String 1, the high E, comes first. Each row climbs one semitone per fret, so fret 12 repeats
// fret 0.
TEST(FretboardCells, NotesOfTheStringsRunBySemitones) {
  // Row by row, frets 0 to 12.
  const char* const rows[6][13] = {
      {"E", "F", "F#", "G", "G#", "A", "A#", "B", "C", "C#", "D", "D#", "E"},
      {"B", "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"},
      {"G", "G#", "A", "A#", "B", "C", "C#", "D", "D#", "E", "F", "F#", "G"},
      {"D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B", "C", "C#", "D"},
      {"A", "A#", "B", "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A"},
      {"E", "F", "F#", "G", "G#", "A", "A#", "B", "C", "C#", "D", "D#", "E"},
  };
  for (int row = 0; row < 6; ++row)
    for (int fret = 0; fret < 13; ++fret)
      EXPECT_EQ(cellNote(fret, row), QLatin1String(rows[row][fret])) << fret << "/" << row;
}

// The fifth fret of each string matches the next higher open string, except the G string, which
// matches at fret 4. The last pair checks fret 12 of low E against fret 7 of A.
TEST(FretboardCells, PositionsSoundTheirPitchesInStandardTuning) {
  // The unisons a guitarist tunes by, and the ends of the board.
  const struct {
    FretCell cell, unison;
  } unisons[] = {{{5, 5}, {0, 4}}, {{5, 4}, {0, 3}}, {{5, 3}, {0, 2}},
                 {{4, 2}, {0, 1}}, {{5, 1}, {0, 0}}, {{12, 5}, {7, 4}}};
  for (const auto& u : unisons)
    EXPECT_EQ(cellMidiNote(u.cell.fret, u.cell.row), cellMidiNote(u.unison.fret, u.unison.row))
        << u.cell.fret << "/" << u.cell.row;
  EXPECT_EQ(cellMidiNote(0, 5), 40);   // E2
  EXPECT_EQ(cellMidiNote(0, 0), 64);   // E4
  // 64 + 12 = 76: fret 12 is one octave above the open string.
  EXPECT_EQ(cellMidiNote(12, 0), 76);  // E5
  // Every position's pitch is named as the board names the position.
  for (int fret = 0; fret < kFretCount; ++fret)
    for (int row = 0; row < kStringCount; ++row)
      EXPECT_EQ(pitchName(cellMidiNote(fret, row)), cellNote(fret, row)) << fret << "/" << row;
}

TEST(FretboardCells, PitchesAreNamedWithTheirOctaveFromC) {
  // The octave runs from C: 59 is B3 while 60 starts octave 4. At the ends, 0 is C-1 and 127 is
  // G9.
  const std::pair<int, const char*> names[] = {{40, "E2"}, {59, "B3"}, {60, "C4"}, {61, "C#4"},
                                               {76, "E5"}, {0, "C-1"}, {127, "G9"}};
  for (const auto& [midi, name] : names) EXPECT_EQ(pitchNameWithOctave(midi), name) << midi;
}

// Fret 0 has no index. The four cases fit index = (fret − 1) × 6 + row, so (7, 4) gives 36 + 4 =
// 40 and (12, 5) gives 66 + 5 = 71.
TEST(FretboardCells, CellIndexMapsFretAndRowToTheLabelNumber) {
  EXPECT_EQ(cellIndex(1, 0), 0);
  EXPECT_EQ(cellIndex(1, 5), 5);
  EXPECT_EQ(cellIndex(7, 4), 40);
  EXPECT_EQ(cellIndex(12, 5), 71);
  std::set<int> seen;
  for (int fret = 1; fret <= 12; ++fret)
    for (int row = 0; row < 6; ++row) {
      const int index = cellIndex(fret, row);
      EXPECT_EQ(cellOfIndex(index), (FretCell{fret, row}));
      seen.insert(index);
    }
  // Seventy-two distinct values from 0 to 71 show that no two cells share an index. The round trip
  // through cellOfIndex checks the inverse.
  EXPECT_EQ(seen.size(), 72u);
  EXPECT_EQ(*seen.begin(), 0);
  EXPECT_EQ(*seen.rbegin(), 71);
}

// --- Markers and accidental names.

TEST(FretboardMarkers, OneMarkerOnEveryNaturalCellAndNoOther) {
  std::set<std::pair<int, int>> marked;
  int firstPosition = 0;
  for (const MarkerPlace& place : markerTable()) {
    EXPECT_TRUE(isNaturalCell(place.cell.fret, place.cell.row))
        << place.cell.fret << "/" << place.cell.row;
    marked.insert({place.cell.fret, place.cell.row});
    // The first position: frets 0 to 3, and fret 5 on the high E string.
    const bool expected = place.cell.fret <= 3 || (place.cell.fret == 5 && place.cell.row == 0);
    EXPECT_EQ(place.firstPosition, expected) << place.cell.fret << "/" << place.cell.row;
    firstPosition += place.firstPosition;
  }
  EXPECT_EQ(marked.size(), 48u);
  // 6 + 3 + 3 + 5 naturals on frets 0 to 3, plus the fifth-fret E, gives 18.
  EXPECT_EQ(firstPosition, 18);
  // A cell without a marker gives −1. Using that value as an index into markerTable would be out
  // of range, so only natural cells are looked up below.
  EXPECT_EQ(markerOfCell(2, 0), -1);  // F# has no marker
  const MarkerPlace& a7 = markerTable()[markerOfCell(7, 4)];
  EXPECT_EQ(a7.left, 5535);
  EXPECT_EQ(a7.top, 1230);
  const MarkerPlace& e5 = markerTable()[markerOfCell(5, 0)];
  EXPECT_EQ(e5.left, 4000);
  EXPECT_EQ(e5.top, 135);
  // All six open-string markers share one left edge.
  for (int row = 0; row < 6; ++row) EXPECT_EQ(markerTable()[markerOfCell(0, row)].left, 40);
}

TEST(FretboardAccidentals, ThirtyPositionsWithTheirSharpAndFlatNames) {
  struct Row {
    int index;
    const char* sharp;
    const char* flat;
  };
  // The indices follow cellIndex, so index 2 is fret 1 on the G string, G#/Ab. Frets 1 to 12 hold
  // 72 cells, of which 48 − 6 = 42 are natural, which leaves these 30 in ascending order.
  const Row expected[30] = {
      {2, "G#", "Ab"},  {3, "D#", "Eb"},  {4, "A#", "Bb"},  {6, "F#", "Gb"},  {7, "C#", "Db"},
      {11, "F#", "Gb"}, {14, "A#", "Bb"}, {18, "G#", "Ab"}, {19, "D#", "Eb"}, {21, "F#", "Gb"},
      {22, "C#", "Db"}, {23, "G#", "Ab"}, {30, "A#", "Bb"}, {32, "C#", "Db"}, {33, "G#", "Ab"},
      {34, "D#", "Eb"}, {35, "A#", "Bb"}, {37, "F#", "Gb"}, {44, "D#", "Eb"}, {45, "A#", "Bb"},
      {48, "C#", "Db"}, {49, "G#", "Ab"}, {52, "F#", "Gb"}, {53, "C#", "Db"}, {60, "D#", "Eb"},
      {61, "A#", "Bb"}, {62, "F#", "Gb"}, {63, "C#", "Db"}, {64, "G#", "Ab"}, {65, "D#", "Eb"},
  };
  const auto& table = accidentalTable();
  for (int i = 0; i < 30; ++i) {
    EXPECT_EQ(table[i].index, expected[i].index) << i;
    EXPECT_EQ(table[i].sharp, QLatin1String(expected[i].sharp)) << i;
    EXPECT_EQ(table[i].flat, QLatin1String(expected[i].flat)) << i;
  }
}

TEST(FretboardLabels, PlacesCaptionsAndTheThreeLabelsOffTheGrid) {
  struct Row {
    int index;
    double left, top;
    const char* caption;
    bool centred;
  };
  // Captions are compared exactly, including the leading space. The centred flag is true only on
  // the rows whose cell is a sharp.
  const Row rows[] = {
      {0, 660, 135, " F", false},    {2, 660, 675, " G#", true},    {5, 660, 1515, " F", false},
      {31, 4740, 405, " F", false},  {32, 4725, 675, "C#", true},   {56, 7650, 690, " F", false},
      {57, 7650, 960, " C", false},  {58, 7650, 1215, " G", false}, {65, 8385, 1515, " D#", true},
      {71, 9150, 1515, " E", false},
  };
  for (const Row& r : rows) {
    const LabelDesign d = noteLabelDesign(r.index);
    EXPECT_EQ(d.left, r.left) << r.index;
    EXPECT_EQ(d.top, r.top) << r.index;
    // Every note label has the same size, whatever its index.
    EXPECT_EQ(d.width, 375) << r.index;
    EXPECT_EQ(d.height, 240) << r.index;
    EXPECT_EQ(d.caption, QLatin1String(r.caption)) << r.index;
    EXPECT_EQ(d.centred, r.centred) << r.index;
  }
  const LabelDesign open2 = openStringLabelDesign(2), open1 = openStringLabelDesign(1);
  // Open-string labels differ in width by string, unlike the note labels.
  EXPECT_EQ(open1.width, 225);
  EXPECT_EQ(open2.width, 240);
  EXPECT_EQ(open2.height, 210);
  EXPECT_EQ(open2.top, 675);
  EXPECT_EQ(open2.caption, QLatin1String(" G"));
}

}  // namespace
}  // namespace fretlark
