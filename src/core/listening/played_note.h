#pragma once

#include <QMetaType>
#include <chrono>
#include <optional>

namespace fretlark {

// A note the guitarist played, as the listener hands it to the trainer.
struct PlayedNote {
  enum class Source { Audio, Midi };

  int midi = 0;  // MIDI note number
  // The string it was played on, as the fretboard's rows count them (0 is the
  // high E string, 5 the low E); known only from a MIDI guitar in per-string mode.
  std::optional<int> string;
  Source source = Source::Audio;
  // The note-on's channel (0 is channel 1) and velocity; MIDI only.
  int channel = 0;
  int velocity = 0;
  // When it began (its onset for audio, its note-on for MIDI).
  std::chrono::steady_clock::time_point when{};
};

}  // namespace fretlark

Q_DECLARE_METATYPE(fretlark::PlayedNote)
