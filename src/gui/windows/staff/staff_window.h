#pragma once

#include <QPushButton>
#include <array>
#include <functional>

#include "core/instrument/note_naming.h"
#include "gui/windowing/child_form.h"
#include "gui/windowing/controls.h"

namespace fretlark {

class Platform;
class Trainer;
class Form1;

// The staff window's life is the program's: its load is the start-up, its
// unload closes the port and the windows it owns, Esc in it ends the program
// and minimising it closes the windows that go with it. The program supplies
// those steps.
struct StaffWindowSteps {
  std::function<void(Form1&)> loaded;
  std::function<void()> unloaded;
  std::function<void()> escapePressed;
  std::function<void()> minimised;
};

// The note head's top (twips) at the place of staff entry 1..21, highest
// first; neighbouring places are 100 or 140 twips apart. Any other entry gets
// 0, the head's designed top.
int staffHeadTop(int entry);

// The staff window: one note on a five-line treble staff, and the answer
// buttons "C" to "B".
class Form1 : public ChildForm {
  Q_OBJECT
 public:
  Form1(Trainer& trainer, Platform& platform, StaffWindowSteps steps);
  // Its height with the answer buttons in view; the fretboard shortens it,
  // cutting them off, unless all twelve names are offered.
  static constexpr double kFullHeight = 4350;
  static constexpr double kShortHeight = 3700;

  void Form_Load() override;
  void Form_Unload() override;
  void Form_KeyPress(int KeyAscii);
  void Form_Resize(bool minimised);
  void Command1_Click(int Index);

  // What the studies show on the staff. The note head and stem go to the
  // place of staff entry 1..21 and its ledger lines show; the others stay
  // until hidden.
  void showNote(int entry);
  void hideLedgerLines();
  // No note: head, stem and ledger lines hidden until the next showNote.
  void hideNote();
  // The five sharp/flat buttons over the letters, as on a keyboard, or not;
  // they answer with the sharp's name ("C#").
  void offerTwelveNames(bool on);
  bool twelveNamesOffered() const { return namesOffered_; }
  // "on the G string" above the staff, or nothing for an empty name.
  void showAskedString(const QString& stringName);
  void Command2_Click(int Index);
  void showTryAgain();
  void hideTryAgain();
  // The uncover study's letter, written next to the note head shown.
  void showLetter();
  void hideLetter();
  void setLetter(const QString& letter);
  // The buttons and the letter name the notes so; the answers stay the
  // letters' (judged by pitch). English names them "C" to "B".
  void setNoteNaming(NoteNaming naming);

  ShapeItem* Shape2;                  // frame around the window
  std::array<LineItem*, 10> Line1{};  // staff lines; 5 to 9 continue behind the clef
  std::array<LineItem*, 4> Line4{};   // double bar; 2 and 3 behind the clef
  QWidget* Picture1;                  // treble clef picture box
  std::array<LineItem*, 5> Line3{};   // ledger lines: two above, three below (kLedgerLineSteps)
  ShapeItem* Shape1;                  // note head
  LineItem* Line2;                    // stem
  TwipsLabel* Label1;                 // "Please Try Again"
  TwipsLabel* Label2;                 // the uncover study's letter
  std::array<QPushButton*, 7> Command1{};
  std::array<QPushButton*, 5> Command2{};  // C#/Db .. A#/Bb, hidden at first
  TwipsLabel* Label3;                      // the string a note is asked on

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  Trainer& trainer_;
  Platform& platform_;
  StaffWindowSteps steps_;
  bool namesOffered_ = false;
  NoteNaming naming_ = NoteNaming::English;
  QString letter_;  // the uncover study's letter as given, "A" to "G"
};

}  // namespace fretlark
