#pragma once

#include <QString>
#include <array>
#include <optional>

#include "core/instrument/fretboard_model.h"

namespace fretlark {

// Where everything stands on the drawn fretboard, in twips of the board: the
// press areas of the positions, the markers and the note labels.

// The position a press at X, Y (twips, board coordinates) falls in; none in
// the gaps: the nut, between fret columns, past the 12th fret, above or below
// the strings.
std::optional<FretCell> hitTest(float X, float Y);
// The area of board twips that hitTest gives to a position, bounds included.
struct CellArea {
  float left, top, right, bottom;
  float centreX() const { return (left + right) / 2; }
  float centreY() const { return (top + bottom) / 2; }
};
CellArea cellBounds(int fret, int row);

// Where each marker stands on the board (box left and top, twips). The
// first-position ones (frets 0 to 3 and fret 5 on the high E string) are put
// in place each time the window loads.
struct MarkerPlace {
  FretCell cell;
  double left;
  double top;
  bool firstPosition;
};
const std::array<MarkerPlace, kMarkerCount>& markerTable();
// The marker number (index into markerTable) of a natural position, -1 otherwise.
int markerOfCell(int fret, int row);

// A label as designed: place and size in twips, caption and alignment.
struct LabelDesign {
  double left, top, width, height;
  QString caption;
  bool centred;
};
// The note label of a fretted position, by label index 0 to 71.
LabelDesign noteLabelDesign(int index);
// The open-string label of a string row.
LabelDesign openStringLabelDesign(int row);

}  // namespace fretlark
