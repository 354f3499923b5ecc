#include "core/instrument/fretboard_model.h"

#include <array>
#include <cassert>

namespace fretlark {

namespace {

constexpr const char* kNames[12] = {"C",  "C#", "D",  "D#", "E",  "F",
                                    "F#", "G",  "G#", "A",  "A#", "B"};
// Pitch class of each open string, high E down to low E.
constexpr int kOpenPitch[kStringCount] = {4, 11, 7, 2, 9, 4};
// Standard tuning as it sounds: E4 B3 G3 D3 A2 E2.
constexpr int kOpenMidi[kStringCount] = {64, 59, 55, 50, 45, 40};
static_assert([] {
  for (int row = 0; row < kStringCount; ++row)
    if (kOpenMidi[row] % 12 != kOpenPitch[row]) return false;
  return true;
}());

const char* cellName(int fret, int row) {
  return kNames[(kOpenPitch[row] + fret) % 12];
}

}  // namespace

QLatin1String cellNote(int fret, int row) {
  assert(fret >= 0 && fret < kFretCount && row >= 0 && row < kStringCount);
  return QLatin1String(cellName(fret, row));
}

int cellMidiNote(int fret, int row) {
  assert(fret >= 0 && fret < kFretCount && row >= 0 && row < kStringCount);
  return kOpenMidi[row] + fret;
}

QLatin1String pitchName(int midiNote) {
  return QLatin1String(kNames[((midiNote % 12) + 12) % 12]);
}

QString pitchNameWithOctave(int midiNote) {
  // Octaves change at C; MIDI note 60 is C4. The floor keeps notes under C-1 right.
  const int octave = (midiNote >= 0 ? midiNote / 12 : (midiNote - 11) / 12) - 1;
  return pitchName(midiNote) + QString::number(octave);
}

bool isNaturalCell(int fret, int row) {
  return cellNote(fret, row).size() == 1;
}

int cellIndex(int fret, int row) {
  assert(fret >= 1 && fret < kFretCount && row >= 0 && row < kStringCount);
  return (fret - 1) * kStringCount + row;
}

FretCell cellOfIndex(int index) {
  assert(index >= 0 && index < kNoteLabelCount);
  return {index / kStringCount + 1, index % kStringCount};
}

const std::array<AccidentalName, kAccidentalCount>& accidentalTable() {
  static const std::array<AccidentalName, kAccidentalCount> table = [] {
    // Each sharp's flat name is the next letter up with a flat.
    auto flatOf = [](QLatin1String sharp) {
      static constexpr const char* kFlats[] = {"Db", "Eb", "Gb", "Ab", "Bb"};
      static constexpr char kSharpLetters[] = {'C', 'D', 'F', 'G', 'A'};
      for (int i = 0; i < 5; ++i)
        if (sharp.at(0) == QLatin1Char(kSharpLetters[i])) return QLatin1String(kFlats[i]);
      return QLatin1String();
    };
    std::array<AccidentalName, kAccidentalCount> out{};
    int n = 0;
    for (int index = 0; index < kNoteLabelCount; ++index) {
      const FretCell cell = cellOfIndex(index);
      if (isNaturalCell(cell.fret, cell.row)) continue;
      const QLatin1String sharp = cellNote(cell.fret, cell.row);
      out[n++] = {index, sharp, flatOf(sharp)};
    }
    assert(n == kAccidentalCount);
    return out;
  }();
  return table;
}

}  // namespace fretlark
