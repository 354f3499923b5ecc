#pragma once

#include <QCursor>
#include <array>
#include <optional>
#include <vector>

#include "core/instrument/note_naming.h"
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

// The fretboard window: the instrument's neck from the open strings to its
// last fret, a name label on every position and a blue marker on every natural
// one. It is built anew at every opening, from the instrument of that moment,
// so nothing shown before a close survives it.
class Form2 : public ChildForm {
  Q_OBJECT
 public:
  Form2(Forms& forms, const MainFrame& frame, Trainer& trainer, Platform& platform,
        const Instrument& instrument = {});

  const BoardGeometry& geometry() const { return geometry_; }

  void Form_Load() override;
  void Form_QueryUnload() override;
  void PlaceMarkers();
  // Centred by the main window's outer size, just below the staff window.
  void placeBelowStaff(const Form1& staff);
  // The board's mouse-down handler; X and Y in twips, board coordinates.
  void Picture1_MouseDown(int Button, int Shift, float X, float Y);
  void Label2_Click(int Index);

  // The marker covering a natural cell, or nullptr for a cell whose note has
  // a sharp or that is not on the board.
  ShapeItem* marker(int fret, int row) const;
  // The window's mouse pointer: the study's cursor, or the arrow.
  void setPointer(const QCursor& cursor);
  // Hides a natural cell's marker and shows its name.
  void uncover(int fret, int row);
  // The one position a question is about, marked in red (the blue markers
  // go, so that nothing else tells a natural position) and named in the
  // board's accessible description; nothing takes the mark away.
  void markPosition(std::optional<FretCell> cell);
  std::optional<FretCell> markedPosition() const { return marked_; }
  // The labels name the notes so (German H, solfège Do .. Si), each made
  // smaller where a longer name would not fit; a click on one still answers
  // with its note. English shows the board as designed.
  void setNoteNaming(NoteNaming naming);
  NoteNaming noteNaming() const { return naming_; }
  // A label's note, given in the program's own spelling ("F#", "Bb").
  void setNoteText(TwipsLabel* label, const QString& englishName);

  QWidget* Picture1 = nullptr;      // the board
  std::vector<TwipsLabel*> Label2;  // note labels by label index (72 on the described board)
  std::vector<TwipsLabel*> Label1;  // open-string labels by string row
  std::vector<TwipsLabel*> Label3;  // fret captions
  std::vector<ShapeItem*> Shape1;   // inlay dots
  std::vector<ShapeItem*> Shape2;   // the markers, in the order of the geometry's markers()
  ShapeItem* Shape3 = nullptr;      // the marked position

  // The lines drawn on the board.
  std::vector<LineItem*> Strings;  // HighE, B, G, D, A, LowE on the described board
  LineItem* Nut = nullptr;
  std::vector<LineItem*> Fret1;  // the wire at the body end of fret k + 1

  BoardKeyboard* Keyboard = nullptr;  // the board's focus mark and keys

 private:
  Forms& forms_;
  const MainFrame& frame_;
  Trainer& trainer_;
  Platform& platform_;
  // A label's text, made smaller to fit where the naming's name is longer.
  void showName(TwipsLabel* label, const QString& text);

  BoardGeometry geometry_;
  std::optional<FretCell> marked_;
  QString boardHelp_;  // the board's accessible description without a mark
  NoteNaming naming_ = NoteNaming::English;
};

}  // namespace fretlark
