// Pitch detection figures: the program's own detection path (the audio note
// detector, exactly as the program and fretlark-listen run it) over guitar
// material built here, offline, as a guitarist makes it in a room:
//   - several guitar timbres from several SoundFonts, every note of the range
//     alone, at three velocities;
//   - phrases at 60, 90 and 120 notes a minute, each note ringing into the
//     next or damped before it, a note now and then repeated;
//   - mains hum at 50 and 60 Hz, pink noise and the babble of people talking
//     at 20, 15 and 10 dB under the notes, input peaks from -6 to -45 dBFS, a
//     guitar 30 cents flat;
//   - a 5-string bass and 7- and 8-string guitar ranges;
//   - minutes of noise and hum alone, where nothing may be taken.
// The rows marked "tuned" are the material the detector's rules and figures
// were chosen on (FluidR3's nylon, steel, clean and overdriven guitars,
// seed 1, 50 Hz hum); "held-out" rows are timbres, SoundFonts, seeds and
// conditions it never saw while it was tuned, and are reported apart.
//   pitch_bench [--quick] [--only TEXT] [--confusions] [--noise-minutes N]
// --quick: the tuned rows with fewer notes, for trying a change;
// --only: the rows whose set, condition and timbre ("held-out phrase 90/min
// ringing jazz") contain TEXT.
// A SoundFont that is not installed leaves its rows out (and says so).

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/listening/audio_note_detector.h"
#include "core/listening/input_filter.h"
#include "testing/audio_material.h"

using namespace fretlark;
using namespace fretlark::testing;

namespace {

constexpr int kRate = kMaterialRate;

// SoundFont paths are checked once in main; a path that is not present drops every row whose
// timbre uses it, and the SoundFont is named in the output.
const char* const kFluid = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
const char* const kTimGm = "/usr/share/sounds/sf2/TimGM6mb.sf2";
const char* const kMuseScore = "/usr/share/sounds/sf3/MuseScore_General.sf3";

// Measures CPU time used by the calling thread only, not wall time, so time spent waiting does not
// count toward the CPU column; seconds and nanoseconds are joined into one double.
double threadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Takes the vector by value, so sorting leaves the caller's latencies untouched; the rank is
// rounded to the nearest index, e.g. 20 values at p 0.95 give 0.95*19+0.5 = 18.55, index 18; an
// empty vector gives NaN.
double percentile(std::vector<double> v, double p) {
  if (v.empty()) return NAN;
  std::sort(v.begin(), v.end());
  const std::size_t i = std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5));
  return v[i];
}

// What one clip yields: the notes in the order the handler received them, plus the CPU and audio
// seconds that make the CPU percentage.
struct Run {
  std::vector<TakenNote> taken;
  double cpuSeconds = 0;
  double audioSeconds = 0;
};

// The clip through the detector in blocks of a JACK period, as the program
// gets it.
Run detect(const std::vector<float>& clip, NoteRange range) {
  Run run;
  // A fresh detector for each clip, so no state carries over from one clip to the next.
  AudioNoteDetector detector(kRate, nullptr, range);
  // The handler captures run by reference; it only fires inside process, while run is still alive.
  detector.setTakenHandler([&](const TakenNote& note) { run.taken.push_back(note); });
  // Timestamps count from the clock's zero, so each block is stamped with its end time within the
  // clip.
  const auto start = AudioNoteDetector::Clock::time_point{};
  const double cpu = threadCpuSeconds();
  // Blocks of 256 samples; the last one is shorter, e.g. 1000 samples go in as 256, 256, 256 and
  // 232.
  for (std::size_t at = 0; at < clip.size(); at += 256) {
    const std::size_t n = std::min<std::size_t>(256, clip.size() - at);
    detector.process(clip.data() + at, n,
                     start + std::chrono::duration_cast<AudioNoteDetector::Clock::duration>(
                                 std::chrono::duration<double>(double(at + n) / kRate)));
  }
  // Only the processing loop is timed, not building the detector.
  run.cpuSeconds = threadCpuSeconds() - cpu;
  run.audioSeconds = double(clip.size()) / kRate;
  return run;
}

// The frames about each note that was not taken right, as the tracker gave
// them to the note segmenter: for finding out why.
void dumpFrames(const std::vector<float>& clip, NoteRange range,
                const std::vector<ScoreNote>& notes, const Scored& scored) {
  // Filters a copy, so the caller's clip is unchanged, then runs the filter and tracker separately
  // to get the frames; the cutoff is the equal-tempered frequency of the range's lowest MIDI note,
  // e.g. 40 gives 440*2^(-29/12), about 82.4 Hz.
  std::vector<float> filtered = clip;
  InputFilter filter(kRate, 440.0 * std::pow(2.0, (range.lowest - 69) / 12.0));
  filter.process(filtered.data(), filtered.size());
  PitchTracker::Options options;
  // The tracker gets the same window length the detector picks for this range.
  options.bufferSize = AudioNoteDetector::windowSamples(range, kRate);
  PitchTracker tracker(options);
  std::vector<PitchFrame> frames;
  tracker.process(filtered.data(), filtered.size(),
                  [&](const PitchFrame& f) { frames.push_back(f); });
  (void)scored;
  for (const ScoreNote& n : notes) {
    std::printf("    note %s at %.3f s:", noteName(n.midi), n.onset);
    for (const PitchFrame& f : frames) {
      // Only frames from 20 ms before to 160 ms after the note's start are shown.
      if (f.time < n.onset - 0.02 || f.time > n.onset + 0.16) continue;
      // Each frame prints as an optional * for an onset, then pitch as fractional MIDI (0 when
      // unpitched), confidence and window level in dB.
      std::printf(" %s%.1f/%.2f/%.0f", f.onset ? "*" : "", f.hz > 0 ? midiOfHz(f.hz) : 0.0,
                  f.confidence, f.windowDb);
    }
    std::printf("\n");
  }
}

// A timbre is a display name, which is also matched by --only, plus a SoundFont path and the
// program rendered from it.
struct Timbre {
  const char* name;
  const char* font;
  int program;
};

// One printed line; the totals reuse this with timbre "all" and the kind of condition as the
// condition.
struct Row {
  std::string set, condition, timbre;
  Scored scored;
  double cpuSeconds = 0, audioSeconds = 0;
};

// Column widths here must match printRow's format, or the table goes out of line.
void printHeader() {
  std::printf("%-8s %-26s %-16s %5s %8s %4s %5s %5s %5s %5s %4s   %6s %6s  %6s\n", "set",
              "condition", "timbre", "notes", "exact", "oct", "wrong", "miss", "extra", "early",
              "out", "med ms", "p95 ms", "CPU");
}

void printRow(const Row& r, bool confusions) {
  const Scored& s = r.scored;
  // Notes are floored at 1 so an empty row prints 0% rather than dividing by zero; CPU is
  // detection time over audio duration, floored at 1e-9 s.
  std::printf("%-8s %-26s %-16s %5d %7.2f%% %4d %5d %5d %5d %5d %4d   %6.1f %6.1f  %5.2f%%\n",
              r.set.c_str(), r.condition.c_str(), r.timbre.c_str(), s.notes,
              100.0 * s.exact / std::max(1, s.notes), s.octave, s.otherWrong, s.missed, s.extra,
              s.early, s.outOfRange, percentile(s.latencies, 0.5), percentile(s.latencies, 0.95),
              100.0 * r.cpuSeconds / std::max(1e-9, r.audioSeconds));
  // The second, indented line appears only when there are confusions or repeated takes.
  if (s.confusions.empty() && s.extras.empty()) return;
  std::string line = "      ";
  int shown = 0;
  for (const auto& [pair, count] : s.confusions) {
    // Without --confusions, at most ten pairs are shown and then "..."; a negative second note
    // means nothing was taken and prints as "-", and a count above one is appended as xN.
    if (!confusions && ++shown > 10) {
      line += " ...";
      break;
    }
    line += std::string(" ") + noteName(pair.first) + "->";
    line += pair.second < 0 ? std::string("-") : std::string(noteName(pair.second));
    if (count > 1) line += "x" + std::to_string(count);
  }
  // Played->heard pairs for notes taken again, capped at eight unless --confusions is given.
  if (!s.extras.empty()) {
    line += "  again:";
    shown = 0;
    for (const auto& [played, heard] : s.extras) {
      if (!confusions && ++shown > 8) {
        line += " ...";
        break;
      }
      line += std::string(" ") + noteName(played) + "->" + noteName(heard);
    }
  }
  std::printf("%s\n", line.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  bool quick = false, confusions = false, dump = false;
  std::string only;
  double noiseMinutes = 10;
  // --frames turns on the per-frame dumps; an unknown word, or --only or --noise-minutes with no
  // value after it, prints usage and exits with 2.
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--quick")) {
      quick = true;
    } else if (!std::strcmp(argv[i], "--frames")) {
      dump = true;
    } else if (!std::strcmp(argv[i], "--confusions")) {
      confusions = true;
    } else if (!std::strcmp(argv[i], "--only") && i + 1 < argc) {
      only = argv[++i];
    } else if (!std::strcmp(argv[i], "--noise-minutes") && i + 1 < argc) {
      // atof returns 0 for text that is not a number.
      noiseMinutes = std::atof(argv[++i]);
    } else {
      std::fprintf(stderr,
                   "usage: pitch_bench [--quick] [--only TEXT] [--confusions] "
                   "[--noise-minutes N]\n");
      return 2;
    }
  }

  std::vector<std::string> fonts;
  for (const char* font : {kFluid, kTimGm, kMuseScore}) {
    if (std::filesystem::exists(font))
      fonts.push_back(font);
    else
      std::printf("(%s is not installed: its rows are left out)\n", font);
  }
  auto have = [&](const char* font) {
    return std::find(fonts.begin(), fonts.end(), font) != fonts.end();
  };
  std::vector<std::unique_ptr<GuitarRenderer>> renderers;
  // Renderers are made lazily, one per SoundFont path: the static map finds an existing one, and
  // the vector owns them until main returns.
  auto renderer = [&](const char* font) -> GuitarRenderer& {
    static std::map<std::string, GuitarRenderer*> made;
    auto it = made.find(font);
    if (it != made.end()) return *it->second;
    renderers.push_back(std::make_unique<GuitarRenderer>(font));
    made[font] = renderers.back().get();
    return *renderers.back();
  };

  // The tuned set: four programs from FluidR3.
  const std::vector<Timbre> tuned = {{"nylon", kFluid, 24},
                                     {"steel", kFluid, 25},
                                     {"clean electric", kFluid, 27},
                                     {"overdrive", kFluid, 29}};
  // Held-out starts with two other FluidR3 programs, and gains four programs from each other
  // SoundFont that is installed.
  std::vector<Timbre> heldOut = {{"jazz", kFluid, 26}, {"distortion", kFluid, 30}};
  if (have(kTimGm))
    for (Timbre t : std::vector<Timbre>{{"Tim nylon", kTimGm, 24},
                                        {"Tim steel", kTimGm, 25},
                                        {"Tim clean", kTimGm, 27},
                                        {"Tim overdrive", kTimGm, 29}})
      heldOut.push_back(t);
  if (have(kMuseScore))
    for (Timbre t : std::vector<Timbre>{{"MS nylon", kMuseScore, 24},
                                        {"MS steel", kMuseScore, 25},
                                        {"MS clean", kMuseScore, 27},
                                        {"MS overdrive", kMuseScore, 29}})
      heldOut.push_back(t);

  // The default NoteRange is used as the guitar's range for the guitar rows.
  const NoteRange guitar{};
  // --quick keeps one velocity and halves the phrase length to 30 notes.
  const std::vector<int> velocities = quick ? std::vector<int>{90} : std::vector<int>{50, 90, 120};
  const int phraseNotes = quick ? 30 : 60;

  std::vector<Row> rows;
  // A std::map keyed "set|kind", so totals print sorted by that key.
  std::map<std::string, Row> totals;  // by set and kind of condition
  // An empty --only matches every row.
  auto wanted = [&](const std::string& name) {
    return only.empty() || name.find(only) != std::string::npos;
  };
  // Each row prints and flushes as soon as it is scored, so progress shows during a long run; its
  // scores and times are also added into its set-and-kind total.
  auto record = [&](Row row, const std::string& kind) {
    printRow(row, confusions);
    std::fflush(stdout);
    Row& total = totals[row.set + "|" + kind];
    total.set = row.set;
    total.condition = kind;
    total.timbre = "all";
    total.scored.add(row.scored);
    total.cpuSeconds += row.cpuSeconds;
    total.audioSeconds += row.audioSeconds;
    rows.push_back(std::move(row));
  };
  // One clip: rendered, changed by `room`, detected and scored.
  auto trial = [&](const std::string& set, const std::string& condition, const std::string& kind,
                   const Timbre& timbre, const std::vector<ScoreNote>& notes, NoteRange range,
                   double peak, const std::function<void(std::vector<float>&)>& room,
                   double detune = 0) {
    // Rows are filtered before rendering, so rows that are left out cost nothing.
    if (!wanted(set + " " + condition + " " + timbre.name)) return;
    GuitarRenderer& r = renderer(timbre.font);
    // A renderer that failed leaves its row out without printing anything.
    if (!r.ok()) return;
    // The clip lasts scoreSeconds(notes); the detune is -30 for the "30 cents flat" condition and
    // 0 otherwise.
    std::vector<float> clip = r.render(notes, timbre.program, scoreSeconds(notes), detune);
    // The notes are brought to their peak first, then the room is added: hum at a fixed level,
    // noise relative to the notes.
    scaleToPeakDb(clip, peak);
    if (room) room(clip);
    const Run run = detect(clip, range);
    Row row{set,
            condition,
            timbre.name,
            scoreTaken(notes, run.taken, range.lowest, range.highest),
            run.cpuSeconds,
            run.audioSeconds};
    // Only with --frames and a row that is not all exact: each note is scored alone against the
    // takes from the first 0.5 s after its start, over range 0..127 so the range does not count,
    // and notes with no exact take are dumped.
    if (dump && row.scored.exact < row.scored.notes) {
      std::vector<ScoreNote> wrong;
      std::vector<TakenNote> none;
      for (const ScoreNote& n : notes) {
        std::vector<ScoreNote> one{n};
        std::vector<TakenNote> mine;
        for (const TakenNote& t : run.taken)
          if (t.time >= n.onset && t.time < n.onset + 0.5) mine.push_back(t);
        if (scoreTaken(one, mine, 0, 127).exact == 0) wrong.push_back(n);
      }
      dumpFrames(clip, range, wrong, row.scored);
    }
    record(std::move(row), kind);
  };

  std::printf(
      "Notes alone: each of MIDI %d..%d at velocities %s, 1 s each after 0.4 s of silence; "
      "phrases: %d notes; peaks at -12 dBFS unless the condition says otherwise.\n\n",
      guitar.lowest, guitar.highest, quick ? "90" : "50, 90, 120", phraseNotes);
  printHeader();

  // Every note of the range at each velocity.
  auto alone = notesAlone(guitar.lowest, guitar.highest, velocities);
  // In the room conditions each note once, at the middle velocity.
  auto aloneOnce = notesAlone(guitar.lowest, guitar.highest, {90});
  auto everyTimbre = [&](const std::string& set, const std::vector<Timbre>& timbres,
                         unsigned seed) {
    for (const Timbre& t : timbres) trial(set, "alone", "alone", t, alone, guitar, -12, nullptr);
    for (double tempo : {60.0, 90.0, 120.0}) {
      // The seed varies with tempo, and damped adds 7, so for seed 1 at 90 a minute the ringing
      // phrase uses 91 and the damped one 98.
      const auto ringing = phrase(seed + unsigned(tempo), phraseNotes, tempo, 40, 76, 0.3);
      const auto damped = phrase(seed + 7 + unsigned(tempo), phraseNotes, tempo, 40, 76, -0.1);
      for (const Timbre& t : timbres) {
        trial(set, "phrase " + std::to_string(int(tempo)) + "/min ringing", "phrases", t, ringing,
              guitar, -12, nullptr);
        trial(set, "phrase " + std::to_string(int(tempo)) + "/min damped", "phrases", t, damped,
              guitar, -12, nullptr);
      }
    }
  };
  // The room: what is added to notes alone and to a phrase at 90 a minute.
  auto roomConditions = [&](const std::string& set, const std::vector<Timbre>& timbres,
                            unsigned seed, double mainsHz) {
    // Seed+90 with the same arguments as the ringing phrase at 90 a minute, so the room phrase is
    // that same phrase.
    const auto tune = phrase(seed + 90, phraseNotes, 90, 40, 76, 0.3);
    // A room condition: its name, the peak of the notes, an optional addition to the clip, and a
    // detune.
    struct Room {
      std::string name;
      double peak;
      std::function<void(std::vector<float>&, const std::vector<ScoreNote>&)> add;
      double detune = 0;
    };
    std::vector<Room> rooms;
    // Names are formatted here and copied into a std::string when pushed, so the buffer can be
    // reused.
    char name[64];
    std::snprintf(name, sizeof name, "hum %.0f Hz -34 dBFS", mainsHz);
    // Hum at a fixed -34 dBFS RMS, whatever the peak of the notes.
    rooms.push_back({name, -12, [mainsHz](std::vector<float>& c, const std::vector<ScoreNote>&) {
                       std::vector<float> h = hum(c.size(), mainsHz);
                       scaleToRmsDb(h, -34);
                       add(c, h);
                     }});
    for (double snr : {20.0, 15.0, 10.0}) {
      std::snprintf(name, sizeof name, "pink noise %.0f dB SNR", snr);
      rooms.push_back(
          {name, -12, [snr, seed](std::vector<float>& c, const std::vector<ScoreNote>& n) {
             // Noise is mixed at the given SNR relative to the notes; the seed offsets 100 and 200
             // keep pink noise and babble apart from each other and from the phrase seeds.
             mixAtSnr(c, n, pinkNoise(c.size(), seed + 100), snr);
           }});
      std::snprintf(name, sizeof name, "babble %.0f dB SNR", snr);
      rooms.push_back(
          {name, -12, [snr, seed](std::vector<float>& c, const std::vector<ScoreNote>& n) {
             mixAtSnr(c, n, babble(c.size(), seed + 200), snr);
           }});
    }
    // These conditions only change the level of the notes; nothing is added.
    for (double peak : {-6.0, -20.0, -30.0, -45.0}) {
      std::snprintf(name, sizeof name, "peaks %.0f dBFS", peak);
      rooms.push_back({name, peak, nullptr});
    }
    rooms.push_back({"30 cents flat", -12, nullptr, -30});
    for (const Room& room : rooms)
      for (const Timbre& t : timbres) {
        // The closure holds room and notes by reference; both outlive the trial call that uses it.
        auto apply = [&](const std::vector<ScoreNote>& notes) {
          return [&room, &notes](std::vector<float>& c) {
            if (room.add) room.add(c, notes);
          };
        };
        trial(set, room.name + ", alone", "room, alone", t, aloneOnce, guitar, room.peak,
              apply(aloneOnce), room.detune);
        trial(set, room.name + ", phrase", "room, phrases", t, tune, guitar, room.peak, apply(tune),
              room.detune);
      }
  };

  // The tuned rows run first and always; everything held-out and every other range is left out
  // with --quick.
  everyTimbre("tuned", tuned, 1);
  roomConditions("tuned", tuned, 1, 50);
  if (!quick) {
    everyTimbre("held-out", heldOut, 1001);
    std::vector<Timbre> heldRoom;
    // Held-out room rows use the steel and clean programs of the non-FluidR3 SoundFonts plus
    // FluidR3 jazz, with 60 Hz hum and seed 1001.
    for (const Timbre& t : heldOut)
      if (std::strcmp(t.font, kFluid) != 0 && (t.program == 25 || t.program == 27))
        heldRoom.push_back(t);
    heldRoom.push_back({"jazz", kFluid, 26});
    roomConditions("held-out", heldRoom, 1001, 60);

    // Other instruments' ranges, each with the window chosen for its lowest note.
    struct Instrument {
      const char* name;
      NoteRange range;
      std::vector<Timbre> timbres;
      int phraseLow, phraseHigh;
    };
    // Each instrument has its detection range, its timbres, and a narrower note span for its
    // phrase.
    const std::vector<Instrument> instruments = {
        {"5-string bass",
         {23, 67},
         {{"finger bass", kFluid, 33}, {"pick bass", kFluid, 34}, {"Tim finger bass", kTimGm, 33}},
         23,
         55},
        {"7-string guitar", {35, 88}, {{"nylon", kFluid, 24}, {"Tim steel", kTimGm, 25}}, 35, 71},
        {"8-string guitar", {30, 88}, {{"nylon", kFluid, 24}, {"Tim steel", kTimGm, 25}}, 30, 66},
    };
    for (const Instrument& in : instruments) {
      const auto notes = notesAlone(in.range.lowest, in.range.highest, velocities);
      // All instruments share phrase seed 3001.
      const auto tune = phrase(3001, phraseNotes, 90, in.phraseLow, in.phraseHigh, 0.3);
      for (const Timbre& t : in.timbres) {
        // Instrument timbres are checked here, so a missing SoundFont skips them before any trial.
        if (!have(t.font)) continue;
        // The kind is the instrument's name, so each instrument gets its own total.
        trial("range", std::string(in.name) + ", alone", std::string(in.name), t, notes, in.range,
              -12, nullptr);
        trial("range", std::string(in.name) + ", phrase 90/min", std::string(in.name), t, tune,
              in.range, -12, nullptr);
      }
    }
  }

  std::printf("\nTotals by set and kind of condition:\n");
  printHeader();
  // Totals always use the capped confusion lists.
  for (const auto& [key, row] : totals) printRow(row, false);

  // Nothing played: whatever is taken is wrong.
  if (!quick || wanted("alone noise")) {
    // Samples per noise clip, e.g. the default 10 minutes give 600 s of audio at kRate.
    const std::size_t n = std::size_t(noiseMinutes * 60 * kRate);
    struct Quiet {
      const char* name;
      std::function<std::vector<float>()> make;
    };
    const std::vector<Quiet> quiet = {
        {"pink noise -35 dBFS",
         [&] {
           auto x = pinkNoise(n, 4001);
           scaleToRmsDb(x, -35);
           return x;
         }},
        {"babble -35 dBFS",
         [&] {
           auto x = babble(n, 4002);
           scaleToRmsDb(x, -35);
           return x;
         }},
        {"hum 50 Hz -34 dBFS",
         [&] {
           auto x = hum(n, 50);
           scaleToRmsDb(x, -34);
           return x;
         }},
        {"hum 60 Hz -34 dBFS",
         [&] {
           auto x = hum(n, 60);
           scaleToRmsDb(x, -34);
           return x;
         }},
    };
    std::printf("\nNothing played, %.0f minutes of each (notes taken; CPU of one core):\n",
                noiseMinutes);
    for (const Quiet& q : quiet) {
      const std::vector<float> clip = q.make();
      const Run run = detect(clip, guitar);
      std::string notes;
      // Only the first twelve takes are named; the count covers them all.
      for (std::size_t i = 0; i < run.taken.size() && i < 12; ++i)
        notes += std::string(" ") + noteName(run.taken[i].midi);
      std::printf("  %-22s %4zu taken%s   CPU %.2f%%\n", q.name, run.taken.size(), notes.c_str(),
                  100.0 * run.cpuSeconds / run.audioSeconds);
    }
  }
  std::printf(
      "\nexact: the first note taken after a note began is the played one; oct: an octave (or "
      "more) off; wrong: another note; miss: nothing taken; extra: taken again before the next "
      "note began; early: taken before the first note; out: outside the instrument's range; "
      "latency from the note's start to its judgement; CPU: the detection's time on one core "
      "over the audio's duration.\n");
  return 0;
}
