#pragma once

#include <QCursor>
#include <array>
#include <vector>

#include "gui/windowing/child_form.h"
#include "gui/windowing/controls.h"
#include "gui/windows/fretboard/fretboard_geometry.h"

namespace fretlark {

class Forms;
class MainFrame;
class Platform;
class Trainer;
class BoardKeyboard;
class Form1;

// The fretboard window: the neck from the open strings to the 12th fret, a
// name label on every position and a blue marker on every natural one. It is
// built anew at every opening, so nothing shown before a close survives it.
class Form2 : public ChildForm {
  Q_OBJECT
 public:
  Form2(Forms& forms, const MainFrame& frame, Trainer& trainer, Platform& platform);

  void Form_Load() override;
  void Form_QueryUnload() override;
  void PlaceMarkers();
  // Centred by the main window's outer size, just below the staff window.
  void placeBelowStaff(const Form1& staff);
  // The board's mouse-down handler; X and Y in twips, board coordinates.
  void Picture1_MouseDown(int Button, int Shift, float X, float Y);
  void Label2_Click(int Index);

  // The marker covering a natural cell (fret 0..12, string row 0..5), or
  // nullptr for a cell whose note has a sharp.
  ShapeItem* marker(int fret, int row) const;
  // The window's mouse pointer: the study's cursor, or the arrow.
  void setPointer(const QCursor& cursor);
  // Hides a natural cell's marker and shows its name.
  void uncover(int fret, int row);

  QWidget* Picture1 = nullptr;           // the board
  std::array<TwipsLabel*, 72> Label2{};  // note labels by cell index
  std::array<TwipsLabel*, 6> Label1{};   // open-string labels by string row
  std::array<TwipsLabel*, 13> Label3{};  // fret captions
  std::array<ShapeItem*, 3> Shape1{};    // inlay dots
  std::vector<ShapeItem*> Shape2;        // the 48 markers, in the order of markerTable()

  // The lines drawn on the board.
  std::array<LineItem*, 6> Strings{};  // HighE, B, G, D, A, LowE
  LineItem* Nut = nullptr;
  std::array<LineItem*, 12> Fret1{};  // the wire at the body end of fret k + 1

  BoardKeyboard* Keyboard = nullptr;  // the board's focus mark and keys

 private:
  Forms& forms_;
  const MainFrame& frame_;
  Trainer& trainer_;
  Platform& platform_;
  std::array<std::array<ShapeItem*, 6>, 13> markerAt_{};
};

}  // namespace fretlark
