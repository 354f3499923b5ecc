#pragma once

#include <QLatin1String>
#include <array>
#include <optional>

namespace fretlark {

// The fretboard as plain data: which note lies on every position and which
// positions are natural. Where things stand on the drawn board is the
// fretboard window's geometry.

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
QLatin1String cellNote(int fret, int row);
// The MIDI note a position sounds in standard tuning (64 for the open high E).
int cellMidiNote(int fret, int row);
// The name of a pitch as the board names its positions: the letter, with a
// sharp where it has one ("C", "C#" ...); the octave is not in it.
QLatin1String pitchName(int midiNote);
// The name with its octave, "E2" for MIDI note 40.
QString pitchNameWithOctave(int midiNote);
// A position whose note has no sharp.
bool isNaturalCell(int fret, int row);
// The index of a fretted position's note label: (fret - 1) * 6 + row, 0 to 71.
int cellIndex(int fret, int row);
FretCell cellOfIndex(int index);

// The 30 positions of frets 1 to 12 whose note has a sharp, with the two
// names the note labels show for them, in ascending label index.
struct AccidentalName {
  int index;
  QLatin1String sharp;
  QLatin1String flat;
};
const std::array<AccidentalName, kAccidentalCount>& accidentalTable();

}  // namespace fretlark
