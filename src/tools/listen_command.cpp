/*
 * Turns a fretlark-listen command line into ListenOptions and runs the program's note detector
 * over a WAV file. Note names such as "F#1" become MIDI numbers for the tuning, and the open
 * strings and the fret count set the range of notes the detector may take. runListen feeds the
 * file in 256-frame blocks to an AudioNoteDetector, whose handler prints one tab-separated line
 * per note as soon as it is taken. runListen expects options that parseListenArguments has
 * accepted, and main calls them in that order.
 */
#include "tools/listen_command.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "core/instrument/fretboard_model.h"
#include "core/listening/wav_file.h"

namespace fretlark {

const char* const kListenUsage =
    "usage: fretlark-listen FILE.wav [--sensitivity N] [--tuning NOTES] [--frets N]\n"
    "Runs Fretlark's detection of played notes over a WAV file (mono or stereo, any rate)\n"
    "and prints one line per note taken: onset seconds, judgement seconds, MIDI note,\n"
    "name with octave, cents off.\n"
    "  --sensitivity N   1 (a loud guitar close by) to 10 (a quiet one far away); 5\n"
    "  --tuning NOTES    the open strings, lowest first, e.g. B0,E1,A1,D2,G2 for a\n"
    "                    5-string bass; E2,A2,D3,G3,B3,E4 by default. Notes below the\n"
    "                    lowest string or above the highest string's last fret are never taken\n"
    "  --frets N         frets of the neck (24)\n";

std::optional<int> midiOfNoteName(const std::string& name) {
  // Semitones above C for each letter, indexed by letter minus 'A', so 'C' gives 0 and 'A' gives
  // 9.
  static const int semitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  std::size_t at = 0;
  if (name.empty()) return std::nullopt;
  const char letter = char(std::toupper(static_cast<unsigned char>(name[at++])));
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int midi = semitones[letter - 'A'];
  // Only one accidental is read. A lowercase first letter is upper-cased before this, so "bb1" is
  // B flat 1.
  if (at < name.size() && (name[at] == '#' || name[at] == 'b')) midi += name[at++] == '#' ? 1 : -1;
  // A name without an octave, such as "E" or "F#", is refused.
  if (at >= name.size()) return std::nullopt;
  const std::string octave = name.substr(at);
  // Only digits and minus signs may follow. A lone "-" still makes stoi throw, which the catch
  // below turns into nothing.
  if (octave.find_first_not_of("-0123456789") != std::string::npos) return std::nullopt;
  try {
    // Octaves are numbered so that C4 is 60. For example, E2 gives 4 + (2 + 1) * 12 = 40, the
    // default lowest string.
    midi += (std::stoi(octave) + 1) * 12;
  } catch (...) {
    return std::nullopt;
  }
  // The result must be a MIDI note. "Cb-1" works out to -1 and is refused.
  if (midi < 0 || midi > 127) return std::nullopt;
  return midi;
}

std::optional<ListenOptions> parseListenArguments(const std::vector<std::string>& args,
                                                  std::string& error, bool& help) {
  ListenOptions options;
  help = false;
  // Standard guitar tuning, E2 A2 D3 G3 B3 E4, as MIDI numbers.
  std::vector<int> strings = {40, 45, 50, 55, 59, 64};
  int frets = 24;
  // Accepts only text that is wholly a number within [lowest, highest]. "5x" fails because not all
  // of it was used. On failure `out` keeps its old value.
  auto number = [&](const std::string& text, int lowest, int highest, int& out) {
    try {
      std::size_t used = 0;
      const int value = std::stoi(text, &used);
      if (used == text.size() && value >= lowest && value <= highest) {
        out = value;
        return true;
      }
    } catch (...) {
    }
    return false;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An option that takes a value is an error when it is the last argument.
    const bool hasValue = i + 1 < args.size();
    if (arg == "-h" || arg == "--help") {
      help = true;
      return std::nullopt;
    } else if (arg == "--sensitivity") {
      // The ++i consumes the value, so the loop does not read it again as an argument.
      if (!hasValue || !number(args[++i], AudioNoteDetector::kMinSensitivity,
                               AudioNoteDetector::kMaxSensitivity, options.sensitivity)) {
        error = "--sensitivity takes a number from 1 to 10";
        return std::nullopt;
      }
    } else if (arg == "--frets") {
      if (!hasValue || !number(args[++i], 0, 36, frets)) {
        error = "--frets takes a number from 0 to 36";
        return std::nullopt;
      }
    } else if (arg == "--tuning") {
      if (!hasValue) {
        error = "--tuning takes the open strings, e.g. E2,A2,D3,G3,B3,E4";
        return std::nullopt;
      }
      // Each --tuning replaces the whole list, so when it is given twice the last one counts.
      strings.clear();
      std::stringstream list(args[++i]);
      std::string item;
      // An empty item, as in "E2,,A2", is no note name and fails the whole option.
      while (std::getline(list, item, ',')) {
        const auto midi = midiOfNoteName(item);
        if (!midi) {
          error =
              "--tuning: \u201c" + item + "\u201d is no note name with an octave (like E2 or F#1)";
          return std::nullopt;
        }
        strings.push_back(*midi);
      }
      if (strings.empty()) {
        error = "--tuning takes the open strings, e.g. E2,A2,D3,G3,B3,E4";
        return std::nullopt;
      }
    } else if (!arg.empty() && arg[0] == '-') {
      error = "unknown option " + arg;
      return std::nullopt;
    } else if (options.file.empty()) {
      options.file = arg;
    } else {
      error = "one file at a time";
      return std::nullopt;
    }
  }
  if (options.file.empty()) {
    error = "no WAV file given";
    return std::nullopt;
  }
  // strings is never empty here: it holds either the default tuning or a checked, non-empty
  // --tuning list.
  int lowest = 127, highest = 0;
  for (int s : strings) {
    lowest = std::min(lowest, s);
    highest = std::max(highest, s);
  }
  // With the defaults the range is 40 to 64 + 24 = 88. A high tuning or a long neck is capped at
  // MIDI 127.
  options.range = {lowest, std::min(127, highest + frets)};
  return options;
}

int runListen(const ListenOptions& options, std::ostream& out, std::ostream& err) {
  WavReader reader;
  if (!reader.open(options.file)) {
    err << "fretlark-listen: " << reader.error() << "\n";
    return 1;
  }
  // The detector runs at the file's own rate, so any rate works without resampling.
  AudioNoteDetector detector(reader.sampleRate(), nullptr, options.range);
  detector.setSensitivity(options.sensitivity);
  // The handler is called from within detector.process, so lines appear in the order notes are
  // taken.
  detector.setTakenHandler([&](const TakenNote& note) {
    char line[128];
    // Cents are rounded to a whole number and always signed, for example +3 or -12.
    std::snprintf(line, sizeof line, "%.3f\t%.3f\t%d\t%s\t%+d\n", note.onsetTime, note.time,
                  note.midi, pitchNameWithOctave(note.midi).toStdString().c_str(),
                  int(std::lround(note.cents)));
    out << line;
  });
  // Blocks of the size a sound server delivers, as the program gets them.
  std::vector<float> block(256);
  // The loop ends when read returns 0. A shorter last block passes only its n frames.
  while (const std::size_t n = reader.read(block.data(), block.size()))
    detector.process(block.data(), n);
  return 0;
}

}  // namespace fretlark
