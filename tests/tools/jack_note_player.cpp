// A JACK client for the end-to-end tests that plays into the server what its
// standard input asks, as a guitarist would into the program:
//   midi B1 B2 [B3]   a MIDI message (hex bytes) from its output "keys"
//   audio NOTE SECS   a nylon-string guitar note, rendered offline by the
//                     built-in synthesizer, from its output "guitar"
//   ring NOTE SECS    the same, but the notes played before ring on into it
//                     (and it into the next), as in a phrase; "damp" ends them
//   xruns             nothing played: only the answer line below
// It prints "ready" once its ports are up and "played N" after each line, N
// being the cycles the server has missed since it started (a cycle missed
// can lose the MIDI written in it and cut a gap into the sound). A loaded
// server runs its cycles late, so a note takes as long as it takes; when the
// sound has not moved on for 10 seconds the player says "stalled" instead.
#include <QCoreApplication>
#include <chrono>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/sound/backends/builtin_synth.h"
#include "core/sound/midi_backend.h"
#include "support/jack_server.h"

using namespace std::chrono_literals;

// Waits until `frames` of the sound have gone out, for as long as it moves on.
static bool playedOut(fretlark::testing::JackPlayer& player, std::size_t frames) {
  std::size_t at = player.audioPosition();
  while (at < frames) {
    const std::size_t from = at;
    fretlark::testing::waitUntil(
        [&] { return (at = player.audioPosition()) >= frames || at != from; }, 10s);
    if (at == from) return false;
  }
  return true;
}

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  fretlark::testing::JackPlayer player;
  if (!player.open(10s)) {
    std::cerr << "no JACK server to play into\n";
    return 1;
  }
  fretlark::BuiltinSynth synth(fretlark::BuiltinSynth::Mode::Offline);
  if (synth.open() != fretlark::kMidiOk) {
    std::cerr << "the synthesizer did not open\n";
    return 1;
  }
  synth.send(0xC0, 24, 0);
  std::cout << "ready" << std::endl;

  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream words(line);
    std::string what;
    words >> what;
    if (what == "midi") {
      std::vector<std::uint8_t> message;
      std::string byte;
      while (words >> byte)
        message.push_back(static_cast<std::uint8_t>(std::stoul(byte, nullptr, 16)));
      player.sendMidi(message);
      if (!fretlark::testing::waitUntil([&] { return player.midiWritten(); }, 10s)) {
        std::cout << "stalled: no cycle ran for 10 s" << std::endl;
        continue;
      }
    } else if (what == "audio" || what == "ring") {
      int note = 0;
      double seconds = 0;
      words >> note >> seconds;
      // A string plucked again stops its own ringing first. A ring whose
      // sound has all gone out (a slow screen left a long gap) has died away:
      // the synthesizer, which rendered it only that far, must not carry it on
      // into the next note's attack.
      if (what == "ring") synth.send(0x80, static_cast<std::uint8_t>(note), 0);
      if (what == "ring" && player.audioDone()) synth.send(0xB0, 120, 0);
      synth.send(0x90, static_cast<std::uint8_t>(note), 100);
      const int rate = fretlark::BuiltinSynth::kSampleRate;
      const int held = static_cast<int>(seconds * rate);
      // A ringing note goes on sounding after it is "played", until the next
      // note replaces what is left of it.
      const int frames = what == "ring" ? held + 3 * rate : held;
      std::vector<float> left(frames), right(frames), mono(frames);
      synth.render(frames, left.data(), right.data());
      // Every voice ends: the next note starts clean.
      if (what == "audio") synth.send(0xB0, 120, 0);
      for (int i = 0; i < frames; ++i) mono[i] = 0.5f * (left[i] + right[i]);
      player.playAudio(std::move(mono));
      if (!playedOut(player, static_cast<std::size_t>(held))) {
        std::cout << "stalled at " << player.audioPosition() << " of " << held << " frames"
                  << std::endl;
        continue;
      }
    } else if (what == "damp") {
      synth.send(0xB0, 120, 0);
    } else if (what == "xruns") {
    } else {
      std::cerr << "unknown command: " << line << "\n";
      continue;
    }
    std::cout << "played " << player.xruns() << std::endl;
  }
  return 0;
}
