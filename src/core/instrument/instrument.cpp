/*
 * Holds the table of named tunings and works out everything else about an Instrument from its open
 * notes, fret count and capo. A Preset's number is its index in the table, so the enum and the
 * table must stay in the same order. Out-of-range numbers, Custom included, fall back to the
 * standard tuning or to the name "Custom". positions() lists the playable cells, and the natural,
 * letter and pitch queries all filter that list, so a capo narrows each of them alike. tuningKey()
 * feeds progressNumber(), which hashes any non-preset tuning.
 */
#include "core/instrument/instrument.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>

namespace fretlark {

namespace {

// One named tuning: its name, marked for translation and translated only when shown, and its open
// MIDI notes.
struct PresetDesign {
  const char* name;
  std::vector<int> open;  // string 1 first
};

// Built once on first use. Entry i is the Preset whose value is i, so its 15 entries must keep the
// enum's order and match kPresetCount.
const std::vector<PresetDesign>& presetDesigns() {
  // Open notes as they sound; a bass sounds an octave below the guitar's
  // strings of the same names, the ukulele's fourth string is the high G.
  static const std::vector<PresetDesign> designs{
      {QT_TRANSLATE_NOOP("Instrument", "Standard (E A D G B E)"), {64, 59, 55, 50, 45, 40}},
      {QT_TRANSLATE_NOOP("Instrument", "Drop D (D A D G B E)"), {64, 59, 55, 50, 45, 38}},
      {QT_TRANSLATE_NOOP("Instrument", "D standard (D G C F A D)"), {62, 57, 53, 48, 43, 38}},
      {QT_TRANSLATE_NOOP("Instrument", "E flat standard (Eb Ab Db Gb Bb Eb)"),
       {63, 58, 54, 49, 44, 39}},
      {QT_TRANSLATE_NOOP("Instrument", "DADGAD (D A D G A D)"), {62, 57, 55, 50, 45, 38}},
      {QT_TRANSLATE_NOOP("Instrument", "Open G (D G D G B D)"), {62, 59, 55, 50, 43, 38}},
      {QT_TRANSLATE_NOOP("Instrument", "Open D (D A D F# A D)"), {62, 57, 54, 50, 45, 38}},
      {QT_TRANSLATE_NOOP("Instrument", "Open E (E B E G# B E)"), {64, 59, 56, 52, 47, 40}},
      {QT_TRANSLATE_NOOP("Instrument", "C standard (C F A# D# G C)"), {60, 55, 51, 46, 41, 36}},
      {QT_TRANSLATE_NOOP("Instrument", "7-string (B E A D G B E)"), {64, 59, 55, 50, 45, 40, 35}},
      {QT_TRANSLATE_NOOP("Instrument", "8-string (F# B E A D G B E)"),
       {64, 59, 55, 50, 45, 40, 35, 30}},
      {QT_TRANSLATE_NOOP("Instrument", "4-string bass (E A D G)"), {43, 38, 33, 28}},
      {QT_TRANSLATE_NOOP("Instrument", "5-string bass (B E A D G)"), {43, 38, 33, 28, 23}},
      {QT_TRANSLATE_NOOP("Instrument", "6-string bass (B E A D G C)"), {48, 43, 38, 33, 28, 23}},
      {QT_TRANSLATE_NOOP("Instrument", "Ukulele (G C E A, high G)"), {69, 64, 60, 67}},
  };
  return designs;
}

}  // namespace

QLatin1String flatName(int midiNote) {
  static constexpr const char* kFlats[12] = {"C",  "Db", "D",  "Eb", "E",  "F",
                                             "Gb", "G",  "Ab", "A",  "Bb", "B"};
  // The double modulo keeps negative notes in range: -1 gives (-1 + 12) % 12 = 11, "B", where -1 %
  // 12 alone would index at -1.
  return QLatin1String(kFlats[((midiNote % 12) + 12) % 12]);
}

QString presetName(Preset preset) {
  const int i = static_cast<int>(preset);
  // Custom (15) and any cast value outside 0..14 are named "Custom".
  if (i < 0 || i >= kPresetCount) return QCoreApplication::translate("Instrument", "Custom");
  return QCoreApplication::translate("Instrument", presetDesigns()[i].name);
}

std::vector<int> presetTuning(Preset preset) {
  const int i = static_cast<int>(preset);
  // Out-of-range presets, Custom included, get the standard guitar tuning rather than an empty
  // list.
  if (i < 0 || i >= kPresetCount) return presetDesigns()[0].open;
  return presetDesigns()[i].open;
}

Instrument Instrument::fromPreset(Preset preset) {
  Instrument instrument;
  const int i = static_cast<int>(preset);
  // Custom or an out-of-range value returns the default instrument untouched, so its preset stays
  // Standard, not the one asked for.
  if (i < 0 || i >= kPresetCount) return instrument;
  instrument.preset = preset;
  instrument.open = presetDesigns()[i].open;
  return instrument;
}

Instrument Instrument::custom(std::vector<int> open) {
  Instrument instrument;
  instrument.preset = Preset::Custom;
  // Whole vectors are compared, so the string count matters: {64, 59, 55, 50, 45, 40, 35} matches
  // SevenString, not Standard.
  for (int i = 0; i < kPresetCount; ++i)
    if (presetDesigns()[i].open == open) instrument.preset = static_cast<Preset>(i);
  instrument.open = std::move(open);
  return instrument;
}

bool Instrument::valid() const {
  if (stringCount() < kMinStrings || stringCount() > kMaxStrings) return false;
  for (int note : open)
    if (note < kLowestOpenNote || note > kHighestOpenNote) return false;
  // Because kMaxCapo equals kMinFrets, a valid capo never sits beyond the last fret.
  return frets >= kMinFrets && frets <= kMaxFrets && capo >= 0 && capo <= kMaxCapo;
}

bool Instrument::isDescribedBoard() const {
  // A left-handed board or any capo counts as changed, even with standard tuning and 12 frets.
  return open == standard().open && frets == 12 && !leftHanded && capo == 0;
}

std::vector<FretCell> Instrument::positions() const {
  std::vector<FretCell> cells;
  // Starts at the capo's fret, so capo 3 leaves out frets 0 to 2. With capo 0 the open strings
  // (fret 0) come first.
  for (int fret = capo; fret <= frets; ++fret)
    for (int row = 0; row < stringCount(); ++row) cells.push_back({fret, row});
  return cells;
}

std::vector<FretCell> Instrument::naturalPositions() const {
  std::vector<FretCell> cells = positions();
  std::erase_if(cells, [this](FretCell cell) { return !isNatural(cell); });
  return cells;
}

std::array<int, 7> Instrument::letterCounts() const {
  std::array<int, 7> counts{};
  // A natural's name is its single letter, so letter - 'A' runs from 0 for A to 6 for G.
  for (FretCell cell : naturalPositions()) ++counts[note(cell).at(0).toLatin1() - 'A'];
  return counts;
}

std::vector<FretCell> Instrument::cellsOf(int midi) const {
  std::vector<FretCell> cells;
  for (FretCell cell : positions())
    if (midiNote(cell) == midi) cells.push_back(cell);
  return cells;
}

int Instrument::lowestNote() const {
  // The capo raises the lowest note: standard tuning with capo 2 gives 40 + 2 = 42. valid()
  // ensures open is not empty.
  return *std::min_element(open.begin(), open.end()) + capo;
}

int Instrument::highestNote() const {
  // The highest-tuned string at the last fret: standard tuning with 12 frets gives 64 + 12 = 76.
  return *std::max_element(open.begin(), open.end()) + frets;
}

// This counts the strings whose open note shares this string's name and finds the lowest-sounding
// of them. In standard tuning rows 0 (64) and 5 (40) are both E, so sharing is 2. Row 5 is the
// lowest and becomes "low E". Row 0 is not the lowest but is the top row, so it becomes "high E".
// The low test runs first.
QString Instrument::stringName(int row, NoteNaming naming) const {
  const QLatin1String letter = pitchName(open[row]);
  int lowest = row;
  int sharing = 0;
  for (int other = 0; other < stringCount(); ++other) {
    if (pitchName(open[other]) != letter) continue;
    ++sharing;
    if (open[other] < open[lowest]) lowest = other;
  }
  const QString name = noteName(naming, open[row]);
  if (sharing > 1 && lowest == row)
    return QCoreApplication::translate("Instrument", "low %1").arg(name);
  if (sharing > 1 && row == 0)
    return QCoreApplication::translate("Instrument", "high %1").arg(name);
  return name;
}

QString Instrument::tuningKey() const {
  QStringList parts;
  for (int note : open) parts << QString::number(note);
  return parts.join(QLatin1Char(' '));
}

int Instrument::progressNumber() const {
  // A tuning equal to a preset's gets that preset's index, 0 to 14, whatever the preset field
  // holds.
  for (int i = 0; i < kPresetCount; ++i)
    if (presetDesigns()[i].open == open) return i;
  // FNV-1a over the key's bytes: the same tuning gets the same number in every
  // run and on every machine.
  std::uint32_t hash = 2166136261u;
  for (char c : tuningKey().toLatin1()) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  // hash % 65280 lies in 0 to 65279, so results run from 256 to 65535 and never meet the preset
  // indexes.
  return 256 + static_cast<int>(hash % (65536u - 256u));
}

}  // namespace fretlark
