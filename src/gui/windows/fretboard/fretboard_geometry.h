#pragma once

#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "core/instrument/fretboard_model.h"
#include "core/instrument/instrument.h"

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

// The board of any instrument: the designed tables above for a six-string
// neck to the 12th fret, computed places for other string and fret counts,
// everything mirrored for a left-handed player. Board items are in twips of
// the board, the strip above it (fret captions, inlays) in twips of the
// window.
class BoardGeometry {
 public:
  explicit BoardGeometry(const Instrument& instrument);

  const Instrument& instrument() const { return instrument_; }
  int stringCount() const { return instrument_.stringCount(); }
  int columnCount() const { return instrument_.columnCount(); }
  // Whether the designed tables give the places (six strings, 12 frets).
  bool designed() const { return designed_; }

  double boardLeft() const { return 45; }
  double boardTop() const { return 180; }
  double boardWidth() const { return boardWidth_; }
  double boardHeight() const { return boardHeight_; }
  double windowWidth() const { return boardLeft() + boardWidth_ + 90; }
  double windowHeight() const { return boardTop() + boardHeight_ + 90; }

  // As hitTest and cellBounds, on the board as the screen shows it.
  std::optional<FretCell> hitTest(float X, float Y) const;
  CellArea cellBounds(FretCell cell) const;

  // The note labels of the fretted positions, by label index (fret - 1) *
  // strings + row, and the open strings' by row.
  int labelCount() const { return instrument_.frets * stringCount(); }
  int labelIndex(FretCell cell) const { return (cell.fret - 1) * stringCount() + cell.row; }
  FretCell cellOfLabel(int index) const {
    return {index / stringCount() + 1, index % stringCount()};
  }
  LabelDesign noteLabel(int index) const;
  LabelDesign openStringLabel(int row) const;

  // One marker on every natural position (capo or not), designed ones first
  // in the designed order.
  const std::vector<MarkerPlace>& markers() const { return markers_; }
  int markerOf(FretCell cell) const;

  struct Line {
    double x1, y1, x2, y2;
    int width;
  };
  std::vector<Line> strings() const;  // string 1 first
  Line nut() const;
  std::vector<Line> fretWires() const;  // the wire at the body end of fret k + 1

  struct Caption {
    QString text;
    double left, width;
  };
  std::vector<Caption> fretCaptions() const;  // the designed board's in its order
  std::vector<double> inlayLefts() const;     // the dots, 150 wide

 private:
  double fretWireX(int fret) const;  // unmirrored; 0 is the nut
  double stringY(int row) const;
  double columnCentre(int fret) const;
  // A box's left edge on the screen.
  double shown(double left, double width) const {
    return instrument_.leftHanded ? boardWidth_ - left - width : left;
  }
  LabelDesign mirrored(LabelDesign design) const;
  LabelDesign rightHandedNoteLabel(int index) const;
  LabelDesign rightHandedOpenLabel(int row) const;
  CellArea unmirroredBounds(FretCell cell) const;

  Instrument instrument_;
  bool designed_;
  double boardWidth_, boardHeight_;
  double fretWidth_;
  std::vector<MarkerPlace> markers_;
};

}  // namespace fretlark
