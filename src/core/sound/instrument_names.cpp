#include "core/sound/instrument_names.h"

#include <QFile>
#include <QFileInfo>
#include <optional>

#include "core/settings/locations.h"

namespace fretlark {

namespace {

constexpr int kPrograms = 128;
// A program name is a few words; anything longer is cut here.
constexpr qsizetype kMaxNameBytes = 255;
// 128 names take a few kilobytes. Past this much, the file is not a list of
// names, and what was read so far is all it gives.
constexpr qint64 kMaxFileBytes = 1 << 20;

QStringList builtInList() {
  QStringList names;
  names.reserve(kPrograms);
  for (const char* name : builtInInstrumentNames()) names.append(QString::fromLatin1(name));
  return names;
}

// Splits the file into lines as described in the header. Nothing when the
// file cannot be read.
std::optional<QStringList> readLines(const QString& path) {
  // Not a plain file (a folder, a pipe): nothing to read, and nothing to wait for.
  if (!QFileInfo(path).isFile()) return std::nullopt;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;

  QStringList lines;
  QByteArray line;
  bool inLine = false;   // bytes have arrived since the last line end
  bool afterCr = false;  // the previous byte was a carriage return
  auto endLine = [&] {
    lines.append(QString::fromLatin1(line));
    line.clear();
    inLine = false;
  };

  qint64 total = 0;
  char chunk[4096];
  while (lines.size() < kPrograms && total < kMaxFileBytes) {
    const qint64 got = file.read(chunk, sizeof chunk);
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    total += got;
    for (qint64 i = 0; i < got && lines.size() < kPrograms; ++i) {
      const char c = chunk[i];
      if (afterCr) {
        afterCr = false;
        if (c == '\n') continue;  // the rest of a CR LF line end
      }
      if (c == '\r') {
        endLine();
        afterCr = true;
      } else if (c == '\n') {
        endLine();
      } else {
        inLine = true;
        if (line.size() < kMaxNameBytes) line.append(c);
      }
    }
  }
  // The last line needs no line end of its own; a line end there adds nothing.
  if (inLine && lines.size() < kPrograms) endLine();
  return lines;
}

}  // namespace

const std::array<const char*, 128>& builtInInstrumentNames() {
  static const std::array<const char*, 128> names{
      // Pianos
      "Acoustic Grand Piano", "Bright Acoustic Piano", "Electric Grand Piano", "Honky-tonk Piano",
      "Electric Piano 1", "Electric Piano 2", "Harpsichord", "Clavi",
      // Chromatic percussion
      "Celesta", "Glockenspiel", "Music Box", "Vibraphone", "Marimba", "Xylophone", "Tubular Bells",
      "Dulcimer",
      // Organs
      "Drawbar Organ", "Percussive Organ", "Rock Organ", "Church Organ", "Reed Organ", "Accordion",
      "Harmonica", "Tango Accordion",
      // Guitars
      "Acoustic Guitar (nylon)", "Acoustic Guitar (steel)", "Electric Guitar (jazz)",
      "Electric Guitar (clean)", "Electric Guitar (muted)", "Overdriven Guitar",
      "Distortion Guitar", "Guitar harmonics",
      // Basses
      "Acoustic Bass", "Electric Bass (finger)", "Electric Bass (pick)", "Fretless Bass",
      "Slap Bass 1", "Slap Bass 2", "Synth Bass 1", "Synth Bass 2",
      // Strings
      "Violin", "Viola", "Cello", "Contrabass", "Tremolo Strings", "Pizzicato Strings",
      "Orchestral Harp", "Timpani",
      // Ensembles
      "String Ensemble 1", "String Ensemble 2", "SynthStrings 1", "SynthStrings 2", "Choir Aahs",
      "Voice Oohs", "Synth Voice", "Orchestra Hit",
      // Brass
      "Trumpet", "Trombone", "Tuba", "Muted Trumpet", "French Horn", "Brass Section",
      "SynthBrass 1", "SynthBrass 2",
      // Reeds
      "Soprano Sax", "Alto Sax", "Tenor Sax", "Baritone Sax", "Oboe", "English Horn", "Bassoon",
      "Clarinet",
      // Pipes
      "Piccolo", "Flute", "Recorder", "Pan Flute", "Blown Bottle", "Shakuhachi", "Whistle",
      "Ocarina",
      // Synth leads
      "Lead 1 (square)", "Lead 2 (sawtooth)", "Lead 3 (calliope)", "Lead 4 (chiff)",
      "Lead 5 (charang)", "Lead 6 (voice)", "Lead 7 (fifths)", "Lead 8 (bass + lead)",
      // Synth pads
      "Pad 1 (new age)", "Pad 2 (warm)", "Pad 3 (polysynth)", "Pad 4 (choir)", "Pad 5 (bowed)",
      "Pad 6 (metallic)", "Pad 7 (halo)", "Pad 8 (sweep)",
      // Synth effects
      "FX 1 (rain)", "FX 2 (soundtrack)", "FX 3 (crystal)", "FX 4 (atmosphere)",
      "FX 5 (brightness)", "FX 6 (goblins)", "FX 7 (echoes)", "FX 8 (sci-fi)",
      // Ethnic
      "Sitar", "Banjo", "Shamisen", "Koto", "Kalimba", "Bag pipe", "Fiddle", "Shanai",
      // Percussive
      "Tinkle Bell", "Agogo", "Steel Drums", "Woodblock", "Taiko Drum", "Melodic Tom", "Synth Drum",
      "Reverse Cymbal",
      // Sound effects
      "Guitar Fret Noise", "Breath Noise", "Seashore", "Bird Tweet", "Telephone Ring", "Helicopter",
      "Applause", "Gunshot"};
  return names;
}

QStringList loadSoundList(const QString& appPath) {
  for (const QString& folder : dataFolders(appPath)) {
    const auto lines = readLines(folder + QStringLiteral("/genmidi.txt"));
    // A list with nothing to choose is no list: the next place, or the
    // built-in names, stand in.
    if (lines && !lines->isEmpty()) return *lines;
  }
  return builtInList();
}

}  // namespace fretlark
