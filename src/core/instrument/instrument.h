#pragma once

#include <QLatin1String>
#include <QString>
#include <array>
#include <vector>

#include "core/instrument/fretboard_model.h"
#include "core/instrument/note_naming.h"

namespace fretlark {

// What a guitarist plays: how many strings and how each is tuned, how many
// frets, which hand frets, and where a capo sits. The board, the studies and
// the listener all follow it; the default is the six-string guitar in
// standard tuning to the 12th fret, right-handed, without a capo.
inline constexpr int kMinStrings = 4;
inline constexpr int kMaxStrings = 8;
inline constexpr int kMinFrets = 12;
inline constexpr int kMaxFrets = 24;
inline constexpr int kMaxCapo = 12;
// The lowest and highest open note a string may be tuned to (C0 .. C6).
inline constexpr int kLowestOpenNote = 12;
inline constexpr int kHighestOpenNote = 84;

// The tunings offered by name. The numbers are kept in the settings file and
// give the instrument its number in the progress file: never renumber them.
enum class Preset : int {
  Standard = 0,
  DropD,
  DStandard,
  EFlatStandard,
  Dadgad,
  OpenG,
  OpenD,
  OpenE,
  CStandard,
  SevenString,
  EightString,
  Bass4,
  Bass5,
  Bass6,
  Ukulele,
  Custom,  // every string's open note chosen by the player
};
inline constexpr int kPresetCount = 15;  // the named ones, Custom not counted

// The preset's name as the Instrument window lists it ("Drop D").
QString presetName(Preset preset);
// Its open notes, string 1 (the top of the board) first.
std::vector<int> presetTuning(Preset preset);

// A pitch named with a flat where it has an accidental ("Db"), else its letter.
QLatin1String flatName(int midiNote);

struct Instrument {
  Preset preset = Preset::Standard;
  // The open note (MIDI) of each string by row: row 0 is string 1, the top of
  // the board (high E on a guitar), down to the last string.
  std::vector<int> open{64, 59, 55, 50, 45, 40};
  int frets = 12;  // the highest fret, 12 to 24
  bool leftHanded = false;
  int capo = 0;  // 0: no capo; otherwise the fret it clamps, 1 to 12

  static Instrument standard() { return {}; }
  // A preset's tuning on an instrument otherwise like the standard one.
  static Instrument fromPreset(Preset preset);
  // A tuning of the player's own, string 1 first; the preset whose tuning it
  // is, if any, is recognised.
  static Instrument custom(std::vector<int> open);

  int stringCount() const { return static_cast<int>(open.size()); }
  // Columns on the board: the open strings and every fret.
  int columnCount() const { return frets + 1; }
  // Whether the instrument is usable: 4 to 8 strings each in the open range,
  // 12 to 24 frets, capo 0 to 12.
  bool valid() const;
  // The board as it was first drawn: six strings in standard tuning, twelve
  // frets, right-handed, no capo.
  bool isDescribedBoard() const;

  // Whether a cell lies on the board.
  bool holds(FretCell cell) const {
    return cell.fret >= 0 && cell.fret <= frets && cell.row >= 0 && cell.row < stringCount();
  }
  // Whether a cell may be asked: on the board and not behind the capo. With a
  // capo on fret c, fret c stands for the capoed open string and the frets
  // below it (the open strings too) cannot be played; fret numbers stay the
  // neck's.
  bool playable(FretCell cell) const { return holds(cell) && cell.fret >= capo; }

  // The pitch a cell sounds (MIDI).
  int midiNote(FretCell cell) const { return open[cell.row] + cell.fret; }
  // The note of a cell named with sharps ("E", "F#").
  QLatin1String note(FretCell cell) const { return pitchName(midiNote(cell)); }
  bool isNatural(FretCell cell) const { return note(cell).size() == 1; }
  // The pitch a cell's note is written at: guitars and basses are written an
  // octave above their sound, the ukulele as it sounds.
  int writtenNote(FretCell cell) const { return midiNote(cell) + writtenShift(); }
  int writtenShift() const { return preset == Preset::Ukulele ? 0 : 12; }

  // Every playable cell, fret by fret from the lowest, string 1 first in each.
  std::vector<FretCell> positions() const;
  // The playable cells whose note has no sharp, in the same order.
  std::vector<FretCell> naturalPositions() const;
  // How many natural playable cells each letter A..G has.
  std::array<int, 7> letterCounts() const;
  // The playable cells that sound `midiNote`.
  std::vector<FretCell> cellsOf(int midiNote) const;
  // The lowest and highest pitch the instrument plays (capo counted).
  int lowestNote() const;
  int highestNote() const;

  // A string's name by its open note: "G", and "low E" / "high E" where the
  // name repeats (the lowest of them low, the top string high).
  // Its note as the naming names it ("H", "low Mi"); "low" and "high" in the
  // player's language.
  QString stringName(int row, NoteNaming naming = NoteNaming::English) const;

  // The instrument's tuning as stable text, string 1 first: "64 59 55 50 45 40".
  QString tuningKey() const;
  // The instrument's number in the progress file: positions of one tuning and
  // string count share it, whatever the frets, hand or capo. 0 is the
  // standard guitar, 1 to 14 the other presets' tunings; any other tuning a
  // number from 256 up made from its tuning key alone.
  int progressNumber() const;

  friend bool operator==(const Instrument&, const Instrument&) = default;
};

}  // namespace fretlark
