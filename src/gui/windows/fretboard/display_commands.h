#pragma once

#include <QString>

#include "core/platform/pause.h"

namespace fretlark {

class Forms;
class MainFrame;
class Trainer;

// The "Fret Board" menu's display commands, and how the board names its
// accidentals (sharps or flats), which outlives the board's closes.
class FretboardDisplay {
 public:
  FretboardDisplay(Forms& forms, MainFrame& frame, Trainer& trainer)
      : forms_(forms), frame_(frame), trainer_(trainer) {}

  // Closes the fretboard (opening it first if it is not open), waits the
  // re-show pause with events flowing, and shows it again freshly loaded;
  // `then` follows.
  void reshowFretboard(AfterPause then = {});
  // Names the 30 accidental positions as sharps or as flats, after sharpsMode.
  void applyAccidentals();

  void showSharps();     // every note name, accidentals as sharps
  void showFlats();      // every note name, accidentals as flats
  void showNaturals();   // the natural notes only
  void hideFretboard();  // closes the fretboard

  bool sharpsMode() const { return sharpsMode_; }
  void setSharpsMode(bool sharps) { sharpsMode_ = sharps; }

 private:
  // The two note-name commands differ only in how accidentals are named.
  void showNoteNames(bool sharps, const QString& caption);

  Forms& forms_;
  MainFrame& frame_;
  Trainer& trainer_;
  bool sharpsMode_ = false;
};

}  // namespace fretlark
