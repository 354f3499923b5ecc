/*
 * Tests the configurable Instrument and its storage in Setup.ini. fromPreset and custom build
 * tunings, and each preset's open notes, natural positions and letter counts are checked. The
 * default instrument is compared cell by cell with the fixed board functions, so the two models
 * must agree. Other tests pin the bounds of valid(), how frets and a capo narrow the playable
 * positions, string names, progress numbers and written pitch. readInstrument and writeInstrument
 * are run against a temporary file, including incomplete and broken entries.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <set>

#include "core/instrument/instrument.h"
#include "core/instrument/instrument_settings.h"
#include "core/settings/settings.h"

namespace fretlark {
namespace {

// --- Presets: the open strings sound where each tuning puts them, and the
// natural positions follow from them.

struct PresetCase {
  Preset preset;
  const char* openNames;  // string 1 first, with octaves
  int naturals;           // natural positions on frets 0..12
  // Counts per letter, in the order A to G. For Standard they equal the letter counts of the fixed
  // board: A7 B7 C6 D7 E8 F6 G7.
  std::array<int, 7> letters;
};

void PrintTo(const PresetCase& c, std::ostream* os) {
  *os << c.openNames;
}

class PresetTable : public ::testing::TestWithParam<PresetCase> {};

TEST_P(PresetTable, OpenNotesNaturalsAndLetters) {
  const PresetCase& c = GetParam();
  const Instrument instrument = Instrument::fromPreset(c.preset);
  ASSERT_TRUE(instrument.valid());
  QStringList names;
  for (int row = 0; row < instrument.stringCount(); ++row)
    names << pitchNameWithOctave(instrument.midiNote({0, row}));
  EXPECT_EQ(names.join(' '), QString::fromLatin1(c.openNames));
  EXPECT_EQ(static_cast<int>(instrument.naturalPositions().size()), c.naturals);
  EXPECT_EQ(instrument.letterCounts(), c.letters);
  int sum = 0;
  for (int n : c.letters) sum += n;
  // Every natural position has exactly one letter, so the counts must sum to the natural total.
  EXPECT_EQ(sum, c.naturals);
  EXPECT_EQ(instrument.preset, c.preset);
  // Rebuilding from the open notes alone must find the same preset again.
  EXPECT_EQ(Instrument::custom(instrument.open).preset, c.preset) << "the tuning is recognised";
}

// A string of 13 positions holds its open note twice: 8 naturals on a string
// tuned to a natural, 7 on one tuned to a sharp.
INSTANTIATE_TEST_SUITE_P(
    Presets, PresetTable,
    ::testing::Values(
        PresetCase{Preset::Standard, "E4 B3 G3 D3 A2 E2", 48, {7, 7, 6, 7, 8, 6, 7}},
        PresetCase{Preset::DropD, "E4 B3 G3 D3 A2 D2", 48, {7, 7, 6, 8, 7, 6, 7}},
        PresetCase{Preset::DStandard, "D4 A3 F3 C3 G2 D2", 48, {7, 6, 7, 8, 6, 7, 7}},
        PresetCase{Preset::EFlatStandard, "D#4 A#3 F#3 C#3 G#2 D#2", 42, {6, 6, 6, 6, 6, 6, 6}},
        PresetCase{Preset::Dadgad, "D4 A3 G3 D3 A2 D2", 48, {8, 6, 6, 9, 6, 6, 7}},
        PresetCase{Preset::OpenG, "D4 B3 G3 D3 G2 D2", 48, {6, 7, 6, 9, 6, 6, 8}},
        PresetCase{Preset::OpenD, "D4 A3 F#3 D3 A2 D2", 47, {8, 6, 6, 9, 6, 6, 6}},
        PresetCase{Preset::OpenE, "E4 B3 G#3 E3 B2 E2", 47, {6, 8, 6, 6, 9, 6, 6}},
        PresetCase{Preset::CStandard, "C4 G3 D#3 A#2 F2 C2", 46, {6, 6, 8, 6, 6, 7, 7}},
        PresetCase{Preset::SevenString, "E4 B3 G3 D3 A2 E2 B1", 56, {8, 9, 7, 8, 9, 7, 8}},
        PresetCase{Preset::EightString, "E4 B3 G3 D3 A2 E2 B1 F#1", 63, {9, 10, 8, 9, 10, 8, 9}},
        PresetCase{Preset::Bass4, "G2 D2 A1 E1", 32, {5, 4, 4, 5, 5, 4, 5}},
        PresetCase{Preset::Bass5, "G2 D2 A1 E1 B0", 40, {6, 6, 5, 6, 6, 5, 6}},
        PresetCase{Preset::Bass6, "C3 G2 D2 A1 E1 B0", 48, {7, 7, 7, 7, 7, 6, 7}},
        PresetCase{Preset::Ukulele, "A4 E4 C4 G4", 32, {5, 4, 5, 4, 5, 4, 5}}));

TEST(Instrument, DefaultIsTheDescribedBoardAndAgreesWithTheFixedTables) {
  const Instrument guitar;
  EXPECT_TRUE(guitar.isDescribedBoard());
  EXPECT_EQ(guitar, Instrument::fromPreset(Preset::Standard));
  // Thirteen positions, frets 0 to 12, on each of 6 strings.
  EXPECT_EQ(static_cast<int>(guitar.positions().size()), 78);
  for (FretCell cell : guitar.positions()) {
    EXPECT_EQ(guitar.midiNote(cell), cellMidiNote(cell.fret, cell.row));
    EXPECT_EQ(guitar.note(cell), cellNote(cell.fret, cell.row));
    EXPECT_EQ(guitar.isNatural(cell), isNaturalCell(cell.fret, cell.row));
  }
  EXPECT_EQ(guitar.progressNumber(), 0);
  EXPECT_EQ(guitar.lowestNote(), 40);
  EXPECT_EQ(guitar.highestNote(), 76);
  Instrument lefty = guitar;
  lefty.leftHanded = true;
  // Mirroring alone is enough to leave the described board.
  EXPECT_FALSE(lefty.isDescribedBoard());
}

TEST(Instrument, FretsAndCapoDecideThePlayablePositions) {
  Instrument guitar;
  guitar.frets = 24;
  // Frets 0 to 24: 25 × 6 = 150 positions. The top note is 64 + 24 = 88.
  EXPECT_EQ(static_cast<int>(guitar.positions().size()), 25 * 6);
  EXPECT_EQ(guitar.highestNote(), 88);
  // 13..24 repeat 1..12 an octave up.
  EXPECT_EQ(static_cast<int>(guitar.naturalPositions().size()), 48 + 42);

  guitar.frets = 12;
  // A capo at 3 removes frets 0 to 2, leaving frets 3 to 12: 10 × 6 = 60 positions.
  guitar.capo = 3;
  EXPECT_FALSE(guitar.playable({0, 5}));
  EXPECT_FALSE(guitar.playable({2, 0}));
  EXPECT_TRUE(guitar.playable({3, 5}));
  EXPECT_FALSE(guitar.playable({13, 0})) << "past the last fret";
  EXPECT_EQ(static_cast<int>(guitar.positions().size()), 10 * 6);
  // Open low E plus the capo fret: 40 + 3 = 43.
  EXPECT_EQ(guitar.lowestNote(), 43);
  // Fret numbers stay the neck's: fret 5 sounds as without the capo.
  EXPECT_EQ(guitar.midiNote({5, 5}), 45);
  // The only 40, the open low E, lies behind the capo, so nothing answers it.
  EXPECT_EQ(guitar.cellsOf(40), std::vector<FretCell>{});
  const std::vector<FretCell> g2{{3, 5}};
  EXPECT_EQ(guitar.cellsOf(43), g2);
  EXPECT_EQ(guitar.progressNumber(), 0) << "a capo is no other instrument";
}

TEST(Instrument, ValidityBounds) {
  auto with = [](auto change) {
    Instrument i;
    change(i);
    return i.valid();
  };
  EXPECT_TRUE(with([](Instrument&) {}));
  // The bounds shown: 3 and 9 strings are refused, frets 12 to 24 are accepted, and capo −1 and 13
  // are refused.
  EXPECT_FALSE(with([](Instrument& i) { i.open = {64, 59, 55}; }));
  EXPECT_FALSE(with([](Instrument& i) { i.open.assign(9, 40); }));
  EXPECT_FALSE(with([](Instrument& i) { i.open[2] = kHighestOpenNote + 1; }));
  EXPECT_FALSE(with([](Instrument& i) { i.open[2] = kLowestOpenNote - 1; }));
  EXPECT_FALSE(with([](Instrument& i) { i.frets = 11; }));
  EXPECT_FALSE(with([](Instrument& i) { i.frets = 25; }));
  EXPECT_TRUE(with([](Instrument& i) { i.frets = 24; }));
  EXPECT_FALSE(with([](Instrument& i) { i.capo = 13; }));
  EXPECT_FALSE(with([](Instrument& i) { i.capo = -1; }));
}

TEST(Instrument, StringNamesByOpenNote) {
  auto names = [](const Instrument& i) {
    QStringList out;
    for (int row = 0; row < i.stringCount(); ++row) out << i.stringName(row);
    return out.join('|');
  };
  // Only these exact strings are pinned: a repeated letter may take "high" or "low", as E does
  // here, while a single G stays plain.
  EXPECT_EQ(names(Instrument{}), "high E|B|G|D|A|low E");
  EXPECT_EQ(names(Instrument::fromPreset(Preset::SevenString)), "high E|B|G|D|A|low E|low B");
  EXPECT_EQ(names(Instrument::fromPreset(Preset::Dadgad)), "high D|A|G|D|low A|low D");
  EXPECT_EQ(names(Instrument::fromPreset(Preset::Ukulele)), "A|E|C|G");
}

TEST(Instrument, ProgressNumbersAreStableAndDistinct) {
  std::set<int> numbers;
  for (int p = 0; p < kPresetCount; ++p) {
    const Instrument i = Instrument::fromPreset(static_cast<Preset>(p));
    // A preset's progress number is its position in the preset list, 0 to kPresetCount − 1.
    EXPECT_EQ(i.progressNumber(), p);
    numbers.insert(i.progressNumber());
  }
  const Instrument own = Instrument::custom({62, 59, 55, 50, 45, 40});
  EXPECT_EQ(own.preset, Preset::Custom);
  EXPECT_EQ(own.tuningKey(), "62 59 55 50 45 40");
  // Custom tunings take numbers from 256 up to 65535, above every preset number checked here.
  EXPECT_GE(own.progressNumber(), 256);
  EXPECT_LT(own.progressNumber(), 65536);
  EXPECT_EQ(own.progressNumber(), Instrument::custom({62, 59, 55, 50, 45, 40}).progressNumber());
  // The same notes on other strings are another instrument.
  EXPECT_NE(own.progressNumber(), Instrument::custom({40, 45, 50, 55, 59, 62}).progressNumber());
  // A custom number must not collide with any preset's.
  EXPECT_FALSE(numbers.count(own.progressNumber()));
}

TEST(Instrument, WrittenNotes) {
  // Guitar is written an octave above its sound: 40 + 12 = 52. Ukulele at 69 is written as it
  // sounds.
  EXPECT_EQ(Instrument{}.writtenNote({0, 5}), 52) << "low E is written on the staff's E below";
  EXPECT_EQ(Instrument::fromPreset(Preset::Ukulele).writtenNote({0, 0}), 69);
}

// --- The instrument in Setup.ini.

Instrument readFrom(const QByteArray& content) {
  QTemporaryDir dir;
  const QString file = dir.path() + "/Setup.ini";
  QFile f(file);
  // A file that cannot be written yields a default Instrument, the same as the expected fallback,
  // so such a case cannot fail.
  if (!f.open(QIODevice::WriteOnly)) return {};
  f.write(content);
  f.close();
  // The instrument is read while the temporary directory still exists. The directory is removed
  // when the function returns.
  return readInstrument(Settings(file));
}

struct StoredCase {
  const char* content;
  Instrument expected;
};

// Takes the instrument by value, so the caller's copy stays unchanged. `auto change` makes this a
// template that accepts any callable.
Instrument changed(Instrument i, auto change) {
  change(i);
  return i;
}

TEST(InstrumentSettings, ReadsWhatIsUsableAndTheStandardGuitarForTheRest) {
  const Instrument standard;
  Instrument ownDrop = Instrument::custom({64, 59, 55, 50, 45, 38});
  // These notes are Drop D's. Reading Tuning=15 must still keep them as Custom, so the expected
  // preset is forced to match.
  ownDrop.preset = Preset::Custom;
  const StoredCase cases[] = {
      {"", standard},
      {"[TonewellSetup]\nSnd=0\n", standard},
      {"[TonewellSetup]\nTuning=1\n", Instrument::fromPreset(Preset::DropD)},
      {"[tonewellsetup]\ntuning=10\nfrets=24\nlefthanded=1\ncapo=2\n",
       changed(Instrument::fromPreset(Preset::EightString),
               [](Instrument& i) {
                 i.frets = 24;
                 i.leftHanded = true;
                 i.capo = 2;
               })},
      // Broken values: each falls back on its own.
      {"[TonewellSetup]\nTuning=99\nFrets=25\nLeftHanded=x\nCapo=-1\n", standard},
      {"[TonewellSetup]\nTuning=11\nFrets=abc\nCapo=13\n", Instrument::fromPreset(Preset::Bass4)},
      // An own tuning, read whole or not at all.
      {"[TonewellSetup]\nTuning=15\nStrings=6\nString1=64\nString2=59\nString3=55\n"
       "String4=50\nString5=45\nString6=38\n",
       ownDrop},
      {"[TonewellSetup]\nTuning=15\nStrings=6\nString1=64\nString2=59\nString3=55\n"
       "String4=50\nString5=45\n",
       standard},
      {"[TonewellSetup]\nTuning=15\nStrings=4\nString1=64\nString2=200\nString3=55\n"
       "String4=50\n",
       standard},
      {"[TonewellSetup]\nTuning=15\nStrings=9\n", standard},
  };
  // Section and key names are matched without regard to case, as the lower-case entry shows. Each
  // broken key falls back alone: Tuning=11 still gives Bass4 when Frets and Capo are invalid. A
  // custom tuning needs every string and every note in range, or the whole entry becomes the
  // standard guitar.
  for (const StoredCase& c : cases) EXPECT_EQ(readFrom(c.content), c.expected) << c.content;
}

TEST(InstrumentSettings, WrittenInstrumentsReadBackAndOtherKeysStay) {
  QTemporaryDir dir;
  const QString file = dir.path() + "/Setup.ini";
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[TonewellSetup]\nSnd=1\nDevice=2\n");
  }
  Settings settings(file);
  Instrument own = Instrument::custom({62, 57, 52, 47, 42});
  own.frets = 19;
  own.leftHanded = true;
  own.capo = 5;
  const Instrument wanted[] = {own, Instrument::fromPreset(Preset::Ukulele), Instrument{}};
  for (const Instrument& instrument : wanted) {
    ASSERT_TRUE(writeInstrument(settings, instrument));
    // Each write is read back at once, so one file carries a custom, a preset and the default in
    // turn.
    EXPECT_EQ(readInstrument(settings), instrument) << instrument.tuningKey().toStdString();
  }
  EXPECT_EQ(settings.read(keys::Snd), 1);
  // Writing an instrument must leave unrelated keys in the same section untouched.
  EXPECT_EQ(settings.read(keys::Device), 2);
}

}  // namespace
}  // namespace fretlark
