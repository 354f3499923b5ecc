#pragma once

#include <QLatin1String>
#include <array>
#include <optional>

namespace fretlark {

// The fretboard as plain data: which note lies on every position, which
// positions carry a marker, where the labels and markers stand, and which
// position a press on the board falls in. The window draws from these tables
// and the tests read them without a window.

inline constexpr int kFretCount = 13;   // 0 is the open string, then frets 1 to 12
inline constexpr int kStringCount = 6;  // row 0 high E at the top down to row 5 low E
inline constexpr int kNoteLabelCount = 72;
inline constexpr int kMarkerCount = 48;  // one on every natural position
inline constexpr int kAccidentalCount = 30;

// A position on the board: fret 0 to 12, string row 0 to 5.
struct FretCell {
  int fret = 0;
  int row = 0;
  friend bool operator==(const FretCell&, const FretCell&) = default;
};

// The note of a position, named with sharps ("E", "F", "F#" ...).
QLatin1String CellNote(int fret, int row);
// The MIDI note a position sounds in standard tuning (64 for the open high E).
int CellMidiNote(int fret, int row);
// The name of a pitch as the board names its positions: the letter, with a
// sharp where it has one ("C", "C#" ...); the octave is not in it.
QLatin1String PitchName(int midiNote);
// The name with its octave, "E2" for MIDI note 40.
QString PitchNameWithOctave(int midiNote);
// A position whose note has no sharp.
bool IsNaturalCell(int fret, int row);
// The index of a fretted position's note label: (fret - 1) * 6 + row, 0 to 71.
int CellIndex(int fret, int row);
FretCell CellOfIndex(int index);

// The position a press at X, Y (twips, board coordinates) falls in; none in
// the gaps: the nut, between fret columns, past the 12th fret, above or below
// the strings.
std::optional<FretCell> HitTest(float X, float Y);
// The area of board twips that HitTest gives to a position, bounds included.
struct CellArea {
  float left, top, right, bottom;
  float centreX() const { return (left + right) / 2; }
  float centreY() const { return (top + bottom) / 2; }
};
CellArea CellBounds(int fret, int row);

// Where each marker stands on the board (box left and top, twips). The
// first-position ones (frets 0 to 3 and fret 5 on the high E string) are put
// in place each time the window loads.
struct MarkerPlace {
  FretCell cell;
  double left;
  double top;
  bool firstPosition;
};
const std::array<MarkerPlace, kMarkerCount>& MarkerTable();
// The marker number (index into MarkerTable) of a natural position, -1 otherwise.
int MarkerOfCell(int fret, int row);

// The 30 positions of frets 1 to 12 whose note has a sharp, with the two
// names the note labels show for them, in ascending label index.
struct AccidentalName {
  int index;
  QLatin1String sharp;
  QLatin1String flat;
};
const std::array<AccidentalName, kAccidentalCount>& AccidentalTable();

// A label as designed: place and size in twips, caption and alignment.
struct LabelDesign {
  double left, top, width, height;
  QLatin1String caption;
  bool centred;
};
// The note label of a fretted position, by label index 0 to 71.
LabelDesign NoteLabelDesign(int index);
// The open-string label of a string row.
LabelDesign OpenStringLabelDesign(int row);

}  // namespace fretlark
