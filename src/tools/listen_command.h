#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/listening/audio_note_detector.h"

namespace fretlark {

// fretlark-listen: the program's own detection path over a WAV file, one
// line per note taken. Apart from main() so that tests can run it.
struct ListenOptions {
  std::string file;
  int sensitivity = AudioNoteDetector::kDefaultSensitivity;
  NoteRange range;
};

// The options of a command line (without the program's name). Nothing, with
// `error` set, for a command line in error; nothing with `help` set for
// --help.
std::optional<ListenOptions> parseListenArguments(const std::vector<std::string>& args,
                                                  std::string& error, bool& help);

// A note name with its octave ("E2", "F#1", "Bb0") as a MIDI note.
std::optional<int> midiOfNoteName(const std::string& name);

// Prints onset and judgement seconds, MIDI note, name with octave and cents
// off, tab-separated, for every note taken; 0, or 1 with a message on `err`
// when the file cannot be read.
int runListen(const ListenOptions& options, std::ostream& out, std::ostream& err);

extern const char* const kListenUsage;

}  // namespace fretlark
