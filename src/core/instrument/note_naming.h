#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace fretlark {

class Settings;

// How notes are named to the player, apart from the language the program
// speaks. Answers are judged by pitch, so a naming changes only the words
// shown and read out. The numbers are kept in the settings file: never
// renumber them.
enum class NoteNaming : int {
  English = 0,  // C D E F G A B; C# and Db
  German = 1,   // C D E F G A H; Cis and Des, B for B flat
  // Fixed do: Do is always C.
  SolfegeFrench = 2,  // Do Ré Mi Fa Sol La Si; Do# and Réb
  Solfege = 3,        // Do Re Mi Fa Sol La Si (Spanish, Italian, Portuguese)
};
inline constexpr int kNoteNamingCount = 4;

enum class Accidental { Sharp, Flat };

// The name of a pitch (any MIDI note; only its pitch class counts), with a
// sharp or a flat where it has an accidental.
QString noteName(NoteNaming naming, int midiNote, Accidental accidental = Accidental::Sharp);

// A note name as the program spells it inside ("C", "F#", "Bb") in the
// given naming; any other text comes back unchanged.
QString namedNote(NoteNaming naming, QStringView englishName);

// Back from a name shown in the naming to the program's own spelling ("Fis"
// to "F#", "B" to "Bb" in German); any other text comes back unchanged.
QString englishNote(NoteNaming naming, QStringView shownName);

// The pitch class (0 C .. 11 B) a name stands for in the naming, sharps and
// flats alike; nothing for a name it does not use. Case is ignored.
std::optional<int> pitchClassOf(NoteNaming naming, QStringView name);

// The naming players of a language learned: German for German, fixed do for
// French, Spanish, Italian and Portuguese, English for any other. The
// language as a locale name: "de", "fr_FR", "pt-BR".
NoteNaming defaultNoteNaming(QStringView language);

// The naming kept in the settings file; the language's own when none is
// kept or the kept one is unusable.
NoteNaming readNoteNaming(const Settings& settings, QStringView language);
// Keeps the naming. Returns whether the file was written.
bool writeNoteNaming(Settings& settings, NoteNaming naming);

}  // namespace fretlark
