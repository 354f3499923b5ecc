/*
 * Tests the note-naming functions of the core. noteName spells a pitch class with sharps or flats
 * in one of the namings, and pitchClassOf reads such a name back. namedNote and englishNote
 * translate between English names and a naming. defaultNoteNaming picks a naming from a language
 * code, and readNoteNaming and writeNoteNaming keep the choice in the settings file.
 * Instrument::stringName is checked to name strings with these same names.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "core/instrument/instrument.h"
#include "core/instrument/note_naming.h"
#include "core/settings/settings.h"

namespace fretlark {
namespace {

// Joins the names of pitch classes 0 through 11 with single spaces, the layout of the NamingCase
// strings, so one comparison checks all twelve names.
QString allNames(NoteNaming naming, Accidental accidental) {
  QStringList names;
  for (int pc = 0; pc < 12; ++pc) names << noteName(naming, pc, accidental);
  return names.join(' ');
}

// One row of the parameterized table: a naming and its twelve expected names with sharps and with
// flats, as UTF-16 literals so the accented solfège names compare exactly.
struct NamingCase {
  NoteNaming naming;
  const char16_t* sharps;
  const char16_t* flats;
};

class NamingTable : public ::testing::TestWithParam<NamingCase> {};

// The twelve names of every naming, and each read back to its pitch class.
TEST_P(NamingTable, NamesEveryPitchClassAndReadsItBack) {
  const NamingCase& c = GetParam();
  EXPECT_EQ(allNames(c.naming, Accidental::Sharp), QString::fromUtf16(c.sharps));
  EXPECT_EQ(allNames(c.naming, Accidental::Flat), QString::fromUtf16(c.flats));
  for (int pc = 0; pc < 12; ++pc)
    for (Accidental a : {Accidental::Sharp, Accidental::Flat}) {
      // The name is streamed into the failure message so a failed read-back shows which name it
      // was.
      EXPECT_EQ(pitchClassOf(c.naming, noteName(c.naming, pc, a)), pc)
          << noteName(c.naming, pc, a).toStdString();
      // Octaves and notes below C name the same pitch class.
      EXPECT_EQ(noteName(c.naming, pc + 60, a), noteName(c.naming, pc, a));
      EXPECT_EQ(noteName(c.naming, pc - 24, a), noteName(c.naming, pc, a));
    }
}

// Each naming runs as its own test instance with its own failure report.
INSTANTIATE_TEST_SUITE_P(
    Namings, NamingTable,
    ::testing::Values(NamingCase{NoteNaming::English, u"C C# D D# E F F# G G# A A# B",
                                 u"C Db D Eb E F Gb G Ab A Bb B"},
                      NamingCase{NoteNaming::German, u"C Cis D Dis E F Fis G Gis A Ais H",
                                 u"C Des D Es E F Ges G As A B H"},
                      NamingCase{NoteNaming::SolfegeFrench,
                                 u"Do Do# R\u00E9 R\u00E9# Mi Fa Fa# Sol Sol# La La# Si",
                                 u"Do R\u00E9b R\u00E9 Mib Mi Fa Solb Sol Lab La Sib Si"},
                      NamingCase{NoteNaming::Solfege, u"Do Do# Re Re# Mi Fa Fa# Sol Sol# La La# Si",
                                 u"Do Reb Re Mib Mi Fa Solb Sol Lab La Sib Si"}));

TEST(NoteNaming, ProgramNamesBecomeTheNamingsAndOtherTextStays) {
  struct Case {
    NoteNaming naming;
    const char* english;
    const char16_t* shown;
  };
  // Only exact English note names are translated: lowercase "b", a name with an octave digit, the
  // empty string and German "H" (no English name) come back unchanged.
  const Case cases[] = {
      {NoteNaming::German, "B", u"H"},    {NoteNaming::German, "Bb", u"B"},
      {NoteNaming::German, "A#", u"Ais"}, {NoteNaming::German, "Eb", u"Es"},
      {NoteNaming::German, "F#", u"Fis"}, {NoteNaming::SolfegeFrench, "Db", u"R\u00E9b"},
      {NoteNaming::Solfege, "G", u"Sol"}, {NoteNaming::English, "Ab", u"Ab"},
      {NoteNaming::German, "b", u"b"},    {NoteNaming::German, "", u""},
      {NoteNaming::Solfege, "E2", u"E2"}, {NoteNaming::German, "H", u"H"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(namedNote(c.naming, QString::fromLatin1(c.english)), QString::fromUtf16(c.shown))
        << c.english;
  // And back, for every name of every naming.
  for (int n = 0; n < kNoteNamingCount; ++n)
    for (int pc = 0; pc < 12; ++pc)
      for (Accidental a : {Accidental::Sharp, Accidental::Flat}) {
        // The cast relies on the NoteNaming values running from 0 to kNoteNamingCount - 1.
        const auto naming = static_cast<NoteNaming>(n);
        const QString english = noteName(NoteNaming::English, pc, a);
        // The round trip must hold for both accidentals, so German "B" (Bb) and "H" (B) must map
        // back to distinct English names.
        EXPECT_EQ(englishNote(naming, namedNote(naming, english)), english) << n << " " << pc;
      }
  EXPECT_EQ(englishNote(NoteNaming::German, u"H"), QStringLiteral("B"));
  EXPECT_EQ(englishNote(NoteNaming::German, u"B"), QStringLiteral("Bb"));
  // Text that is no note name in the naming passes through englishNote unchanged.
  EXPECT_EQ(englishNote(NoteNaming::Solfege, u"Nut"), QStringLiteral("Nut"));
}

// The screen reader names a string by its open note in the naming.
TEST(NoteNaming, StringsAreNamedByTheirOpenNote) {
  struct Case {
    NoteNaming naming;
    const char16_t* names;
  };
  const Case cases[] = {
      {NoteNaming::English, u"high E|B|G|D|A|low E"},
      {NoteNaming::German, u"high E|H|G|D|A|low E"},
      {NoteNaming::SolfegeFrench, u"high Mi|Si|Sol|R\u00E9|La|low Mi"},
  };
  // The six strings are listed from row 0 (high E) down, and the two E strings are told apart by
  // "high" and "low".
  const Instrument guitar = Instrument::standard();
  for (const Case& c : cases) {
    QStringList names;
    for (int row = 0; row < guitar.stringCount(); ++row) names << guitar.stringName(row, c.naming);
    EXPECT_EQ(names.join(u'|'), QString::fromUtf16(c.names));
  }
  // Row 1 of E-flat standard is tuned a semitone under B; German gives it the sharp spelling Ais,
  // not the flat name B.
  EXPECT_EQ(Instrument::fromPreset(Preset::EFlatStandard).stringName(1, NoteNaming::German),
            QStringLiteral("Ais"));  // sharps, as in English (A#)
}

TEST(NoteNaming, NamesOfAnotherNamingAreNotRead) {
  // German reads lowercase "b" as Bb (10); each naming reads only its own names, and empty text
  // reads as no note.
  EXPECT_EQ(pitchClassOf(NoteNaming::German, u"b"), 10);  // case ignored
  EXPECT_EQ(pitchClassOf(NoteNaming::English, u"H"), std::nullopt);
  EXPECT_EQ(pitchClassOf(NoteNaming::Solfege, u"R\u00E9"), std::nullopt);
  EXPECT_EQ(pitchClassOf(NoteNaming::SolfegeFrench, u"C"), std::nullopt);
  EXPECT_EQ(pitchClassOf(NoteNaming::English, u""), std::nullopt);
}

TEST(NoteNaming, LanguagesGiveTheNamingTheirPlayersLearned) {
  struct Case {
    const char16_t* language;
    NoteNaming naming;
  };
  // The language part before "_" or "-" decides, case ignored ("DE"), but it must match whole, so
  // "dem" falls back to English, as do "C", empty text and languages without a naming of their
  // own.
  const Case cases[] = {
      {u"de", NoteNaming::German},
      {u"de_AT", NoteNaming::German},
      {u"de-CH", NoteNaming::German},
      {u"fr_FR", NoteNaming::SolfegeFrench},
      {u"fr-CA", NoteNaming::SolfegeFrench},
      {u"es", NoteNaming::Solfege},
      {u"it_IT", NoteNaming::Solfege},
      {u"pt_BR", NoteNaming::Solfege},
      {u"en_US", NoteNaming::English},
      {u"C", NoteNaming::English},
      {u"", NoteNaming::English},
      {u"pl_PL", NoteNaming::English},
      {u"DE", NoteNaming::German},
      {u"dem", NoteNaming::English},
  };
  for (const Case& c : cases)
    EXPECT_EQ(defaultNoteNaming(c.language), c.naming)
        << QString::fromUtf16(c.language).toStdString();
}

// Missing or unusable means the language's naming; a kept one wins over it.
TEST(NoteNaming, SettingsFileKeepsTheChoice) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("Setup.ini"));
  // The settings file does not exist yet, so both reads fall back to the language's naming.
  Settings settings(path);
  EXPECT_EQ(readNoteNaming(settings, u"de_DE"), NoteNaming::German);
  EXPECT_EQ(readNoteNaming(settings, u"C"), NoteNaming::English);

  // "7" and "-1" are no naming's number, "x" is no number and empty is no value; each is written
  // over the file and read through the same Settings object.
  for (const char* bad : {"7", "-1", "x", ""}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("[TonewellSetup]\nnotenames=") + bad + "\n");
    file.close();
    EXPECT_EQ(readNoteNaming(settings, u"fr"), NoteNaming::SolfegeFrench) << bad;
  }

  // A kept choice wins over the language: "fr" would give Solfège French, but English was written.
  ASSERT_TRUE(writeNoteNaming(settings, NoteNaming::English));
  EXPECT_EQ(readNoteNaming(settings, u"fr"), NoteNaming::English);
  ASSERT_TRUE(writeNoteNaming(settings, NoteNaming::Solfege));
  // A fresh Settings on the same path reads the kept choice, so writeNoteNaming stores it in the
  // file itself.
  EXPECT_EQ(readNoteNaming(Settings(path), u"de"), NoteNaming::Solfege);
}

}  // namespace
}  // namespace fretlark
