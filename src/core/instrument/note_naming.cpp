/*
 * Turns pitches into names, and names back into pitches, in four namings. All of them come from
 * one table that holds twelve sharp and twelve flat spellings for each naming. namedNote and
 * englishNote convert between the program's English spelling and the chosen naming: each finds the
 * text in one row and reads the same pitch class from another. The default naming comes from a
 * locale's language part, and a stored choice overrides it.
 */
#include "core/instrument/note_naming.h"

#include <array>

#include "core/settings/settings.h"

namespace fretlark {

namespace {

using Names = std::array<const char16_t*, 12>;

struct Spellings {
  Names sharps;
  Names flats;
};

// Every naming's twelve names, C first. German names its accidentals with
// -is and -es (E flat is Es, A flat As) and calls B flat B, so B natural is H.
const Spellings& spellings(NoteNaming naming) {
  // Rows must follow the enum values: English 0, German 1, SolfegeFrench 2, Solfege 3.
  static const std::array<Spellings, kNoteNamingCount> table = {{
      {{u"C", u"C#", u"D", u"D#", u"E", u"F", u"F#", u"G", u"G#", u"A", u"A#", u"B"},
       {u"C", u"Db", u"D", u"Eb", u"E", u"F", u"Gb", u"G", u"Ab", u"A", u"Bb", u"B"}},
      {{u"C", u"Cis", u"D", u"Dis", u"E", u"F", u"Fis", u"G", u"Gis", u"A", u"Ais", u"H"},
       {u"C", u"Des", u"D", u"Es", u"E", u"F", u"Ges", u"G", u"As", u"A", u"B", u"H"}},
      {{u"Do", u"Do#", u"R\u00E9", u"R\u00E9#", u"Mi", u"Fa", u"Fa#", u"Sol", u"Sol#", u"La",
        u"La#", u"Si"},
       {u"Do", u"R\u00E9b", u"R\u00E9", u"Mib", u"Mi", u"Fa", u"Solb", u"Sol", u"Lab", u"La",
        u"Sib", u"Si"}},
      {{u"Do", u"Do#", u"Re", u"Re#", u"Mi", u"Fa", u"Fa#", u"Sol", u"Sol#", u"La", u"La#", u"Si"},
       {u"Do", u"Reb", u"Re", u"Mib", u"Mi", u"Fa", u"Solb", u"Sol", u"Lab", u"La", u"Sib", u"Si"}},
  }};
  const int i = static_cast<int>(naming);
  // Any value outside 0..3 reads the English row.
  return table[i >= 0 && i < kNoteNamingCount ? i : 0];
}

int pitchClass(int midiNote) {
  return ((midiNote % 12) + 12) % 12;
}

}  // namespace

QString noteName(NoteNaming naming, int midiNote, Accidental accidental) {
  const Spellings& s = spellings(naming);
  const Names& names = accidental == Accidental::Sharp ? s.sharps : s.flats;
  return QString::fromUtf16(names[pitchClass(midiNote)]);
}

std::optional<int> pitchClassOf(NoteNaming naming, QStringView name) {
  const Spellings& s = spellings(naming);
  // Sharps are searched before flats. Naturals are spelled alike in both, so "E" returns 4 from
  // the sharps. In German "B" exists only among the flats, at 10, while "H" is 11.
  for (const Names* names : {&s.sharps, &s.flats})
    for (int pc = 0; pc < 12; ++pc)
      if (name.compare(QStringView((*names)[pc]), Qt::CaseInsensitive) == 0) return pc;
  return std::nullopt;
}

QString namedNote(NoteNaming naming, QStringView englishName) {
  const Spellings& english = spellings(NoteNaming::English);
  for (int pc = 0; pc < 12; ++pc) {
    // Exact case: "B" is a note, "b" alone is not.
    if (englishName == QStringView(english.sharps[pc])) return noteName(naming, pc);
    if (englishName == QStringView(english.flats[pc]))
      return noteName(naming, pc, Accidental::Flat);
  }
  return englishName.toString();
}

QString englishNote(NoteNaming naming, QStringView shownName) {
  const Spellings& shown = spellings(naming);
  const Spellings& english = spellings(NoteNaming::English);
  for (int pc = 0; pc < 12; ++pc) {
    if (shownName == QStringView(shown.sharps[pc])) return QString::fromUtf16(english.sharps[pc]);
    // German "B" is only in the flat row, so it returns "Bb". "Fis" is found among the sharps and
    // returns "F#".
    if (shownName == QStringView(shown.flats[pc])) return QString::fromUtf16(english.flats[pc]);
  }
  return shownName.toString();
}

NoteNaming defaultNoteNaming(QStringView language) {
  qsizetype end = 0;
  while (end < language.size() && language[end] != u'_' && language[end] != u'-') ++end;
  const QString code = language.left(end).toString().toLower();
  if (code == u"de") return NoteNaming::German;
  if (code == u"fr") return NoteNaming::SolfegeFrench;
  if (code == u"es" || code == u"it" || code == u"pt") return NoteNaming::Solfege;
  return NoteNaming::English;
}

NoteNaming readNoteNaming(const Settings& settings, QStringView language) {
  // A stored value wins over the language, even one outside 0..3; spellings() then spells such a
  // value with the English row.
  if (const auto stored = settings.stored(keys::NoteNames)) return static_cast<NoteNaming>(*stored);
  return defaultNoteNaming(language);
}

bool writeNoteNaming(Settings& settings, NoteNaming naming) {
  return settings.write(keys::NoteNames, static_cast<std::int16_t>(naming));
}

}  // namespace fretlark
