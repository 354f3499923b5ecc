// Pitch detection figures over guitar notes rendered offline with the
// built-in synthesizer: every position from the open strings to the 12th
// fret, on the nylon- and steel-string guitars, at three velocities, clean
// and with white noise 20 dB below the note. Each candidate (an aubio method
// with a buffer and hop size) runs the same detection path as the program:
// the pitch tracker, then the note segmenter.
//   pitch_bench [--candidates yinfft:2048:256,yin:1024:256,...] [--stable SECONDS]
//               [--confidence C] [--guard SECONDS]
//               [--confusions] [--tuning]
// Without --candidates every method is tried at 2048/256, then yinfast at the
// sizes about the one the program uses (yinfast 1280/256). yin and mcomb take
// minutes each.

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/listening/note_segmenter.h"
#include "core/listening/pitch_tracker.h"
#include "core/sound/backends/builtin_synth.h"
#include "core/sound/midi_backend.h"

using namespace fretlark;

namespace {

constexpr int kRate = BuiltinSynth::kSampleRate;
constexpr double kLead = 0.15;  // silence before each note, seconds
constexpr double kNote = 1.0;   // how long each note is held
constexpr int kOpenStrings[6] = {40, 45, 50, 55, 59, 64};
constexpr int kVelocities[3] = {40, 80, 120};
constexpr int kPrograms[2] = {24, 25};

struct Clip {
  int midi;
  int program;
  int velocity;
  bool noisy;
  std::vector<float> samples;
};

std::vector<Clip> render() {
  BuiltinSynth synth(BuiltinSynth::Mode::Offline);
  if (synth.open() != kMidiOk) {
    std::fprintf(stderr, "the synthesizer did not open: %s\n", synth.errorDetail().c_str());
    std::exit(1);
  }
  std::vector<Clip> clips;
  std::mt19937 random(16);
  std::normal_distribution<float> gauss(0.f, 1.f);
  const int lead = int(kLead * kRate), held = int(kNote * kRate);
  std::vector<float> left(held), right(held);
  for (int program : kPrograms) {
    synth.send(0xC0, std::uint8_t(program), 0);
    for (int velocity : kVelocities)
      for (int open : kOpenStrings)
        for (int fret = 0; fret <= 12; ++fret) {
          const int midi = open + fret;
          // Let the previous note die out completely.
          synth.send(0xB0, 120, 0);
          synth.render(kRate / 10, left.data(), right.data());
          Clip clean{midi, program, velocity, false, std::vector<float>(lead + held, 0.f)};
          synth.send(0x90, std::uint8_t(midi), std::uint8_t(velocity));
          synth.render(held, left.data(), right.data());
          double power = 0;
          for (int i = 0; i < held; ++i) {
            clean.samples[lead + i] = 0.5f * (left[i] + right[i]);
            power += double(clean.samples[lead + i]) * clean.samples[lead + i];
          }
          synth.send(0x80, std::uint8_t(midi), 0);
          const float noiseRms = float(std::sqrt(power / held) / 10.0);  // 20 dB below
          Clip noisy = clean;
          noisy.noisy = true;
          for (float& s : noisy.samples) s += noiseRms * gauss(random);
          clips.push_back(std::move(clean));
          clips.push_back(std::move(noisy));
        }
  }
  return clips;
}

struct Candidate {
  std::string method;
  unsigned buffer;
  unsigned hop;
};

struct Result {
  int notes = 0, exact = 0, octaveClean = 0, octaveNoisy = 0, otherWrong = 0, missed = 0;
  int early = 0;                  // taken before the note began
  int extra = 0;                  // taken again while the note was held
  std::vector<double> latencies;  // onset to judgement, exact notes, ms
  double cpuSeconds = 0, audioSeconds = 0;
  std::map<std::pair<int, int>, int> confusions;  // (expected, heard or -1) -> count
  struct Extra {
    int midi, program, velocity;
    bool noisy;
    int heard;
    double onset, time;  // seconds after the note-on
  };
  std::vector<Extra> extras;
};

// CPU time of this thread: the figure stays fair on a machine shared with
// other work, where the wall clock would count their time too.
double threadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return NAN;
  std::sort(v.begin(), v.end());
  const std::size_t i = std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5));
  return v[i];
}

Result run(const Candidate& c, const std::vector<Clip>& clips, const NoteSegmenter::Options& so) {
  Result r;
  for (const Clip& clip : clips) {
    PitchTracker::Options to;
    to.method = c.method;
    to.bufferSize = c.buffer;
    to.hopSize = c.hop;
    to.sampleRate = kRate;
    PitchTracker tracker(to);
    if (!tracker.valid()) {
      std::fprintf(stderr, "aubio refused %s %u/%u\n", c.method.c_str(), c.buffer, c.hop);
      return r;
    }
    NoteSegmenter segmenter(so);
    std::vector<TakenNote> taken;
    const double start = threadCpuSeconds();
    tracker.process(clip.samples.data(), clip.samples.size(), [&](const PitchFrame& frame) {
      if (auto note = segmenter.push(frame)) taken.push_back(*note);
    });
    r.cpuSeconds += threadCpuSeconds() - start;
    r.audioSeconds += double(clip.samples.size()) / kRate;
    ++r.notes;

    std::optional<TakenNote> first;
    for (const TakenNote& t : taken) {
      if (t.time < kLead) {
        ++r.early;
        continue;
      }
      if (!first) {
        first = t;
      } else {
        ++r.extra;
        r.extras.push_back({clip.midi, clip.program, clip.velocity, clip.noisy, t.midi,
                            t.onsetTime - kLead, t.time - kLead});
      }
    }
    if (!first) {
      ++r.missed;
      r.confusions[{clip.midi, -1}]++;
      continue;
    }
    const int diff = first->midi - clip.midi;
    if (diff == 0) {
      ++r.exact;
      r.latencies.push_back((first->time - kLead) * 1000.0);
      continue;
    }
    r.confusions[{clip.midi, first->midi}]++;
    if (diff % 12 == 0)
      (clip.noisy ? r.octaveNoisy : r.octaveClean)++;
    else
      ++r.otherWrong;
  }
  return r;
}

void printRow(const Candidate& c, const Result& r) {
  std::printf("%-8s %5u/%-4u %6.2f %% %5d %5d %5d %5d %5d %5d   %6.1f %6.1f   %5.2f %%\n",
              c.method.c_str(), c.buffer, c.hop, 100.0 * r.exact / std::max(1, r.notes),
              r.octaveClean, r.octaveNoisy, r.otherWrong, r.missed, r.early, r.extra,
              percentile(r.latencies, 0.5), percentile(r.latencies, 0.95),
              100.0 * r.cpuSeconds / std::max(1e-9, r.audioSeconds));
  std::fflush(stdout);
}

const char* noteName(int midi) {
  static const char* names[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
  return names[midi % 12];
}

// The material's tuning as a detector reads it: the median pitch (yin, high
// confidence) over the settled middle of each clean note at the middle
// velocity, in cents off the note asked for; only those further than 20
// cents are printed. (The steel guitar's low notes settle into their second
// harmonic: the first moments decide, which is why the note is taken early.)
void printTuning(const std::vector<Clip>& clips) {
  std::printf(
      "notes whose settled pitch (yin, 0.3-0.9 s after the note-on, velocity 80) lies more "
      "than 20 cents off (program, note, cents):\n");
  int shown = 0;
  for (const Clip& clip : clips) {
    if (clip.noisy || clip.velocity != 80) continue;
    PitchTracker::Options to;
    to.method = "yin";
    to.sampleRate = kRate;
    PitchTracker tracker(to);
    std::vector<double> midis;
    tracker.process(clip.samples.data(), clip.samples.size(), [&](const PitchFrame& frame) {
      if (frame.time > kLead + 0.3 && frame.time < kLead + 0.9 && frame.confidence > 0.9)
        midis.push_back(midiOfHz(frame.hz));
    });
    const double median = percentile(midis, 0.5);
    const double cents = (median - clip.midi) * 100.0;
    if (std::isnan(median) || std::abs(cents) > 20) {
      std::printf("  %d %s%d (%d): %+.0f\n", clip.program, noteName(clip.midi), clip.midi / 12 - 1,
                  clip.midi, cents);
      ++shown;
    }
  }
  if (shown == 0) std::printf("  none\n");
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<Candidate> candidates;
  NoteSegmenter::Options so;
  bool confusions = false;
  bool tuning = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--candidates") && i + 1 < argc) {
      std::stringstream list(argv[++i]);
      std::string item;
      while (std::getline(list, item, ',')) {
        Candidate c;
        char method[32] = {};
        if (std::sscanf(item.c_str(), "%31[^:]:%u:%u", method, &c.buffer, &c.hop) == 3) {
          c.method = method;
          candidates.push_back(c);
        }
      }
    } else if (!std::strcmp(argv[i], "--stable") && i + 1 < argc) {
      so.stableSeconds = std::atof(argv[++i]);
    } else if (!std::strcmp(argv[i], "--confidence") && i + 1 < argc) {
      so.minConfidence = float(std::atof(argv[++i]));
    } else if (!std::strcmp(argv[i], "--guard") && i + 1 < argc) {
      so.onsetGuardSeconds = std::atof(argv[++i]);
    } else if (!std::strcmp(argv[i], "--tuning")) {
      tuning = true;
    } else if (!std::strcmp(argv[i], "--confusions")) {
      confusions = true;
    } else {
      std::fprintf(stderr,
                   "usage: pitch_bench [--candidates m:buf:hop,...] [--stable s] [--confidence c] "
                   "[--guard s] [--confusions] [--tuning]\n");
      return 2;
    }
  }
  if (candidates.empty()) {
    for (const char* m : {"yinfft", "yin", "yinfast", "mcomb", "schmitt", "specacf", "fcomb"})
      candidates.push_back({m, 2048, 256});
    // The window a low E string needs at the least (two periods, 1164
    // samples), and sizes about it.
    for (unsigned buffer : {1200u, 1280u, 1536u}) candidates.push_back({"yinfast", buffer, 256});
    candidates.push_back({"yinfast", 1200, 200});
    candidates.push_back({"yinfast", 1280, 128});
  }

  const auto t0 = std::chrono::steady_clock::now();
  const std::vector<Clip> clips = render();
  std::printf(
      "%zu notes rendered at %d Hz in %.1f s (positions 78 x programs 24, 25 x velocities "
      "40, 80, 120 x clean, 20 dB SNR); stable for %.0f ms, confidence %.2f\n\n",
      clips.size(), kRate,
      std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(),
      so.stableSeconds * 1000, so.minConfidence);
  if (tuning) printTuning(clips);
  std::printf("%-8s %10s %8s %5s %5s %5s %5s %5s %5s   %6s %6s   %7s\n", "method", "buf/hop",
              "exact", "oct-c", "oct-n", "wrong", "miss", "early", "extra", "med ms", "p95 ms",
              "CPU");
  for (const Candidate& c : candidates) {
    const Result r = run(c, clips, so);
    printRow(c, r);
    if (confusions && !r.confusions.empty()) {
      std::printf("    confusions (played -> heard, count; - is nothing taken):\n");
      for (const auto& [pair, count] : r.confusions) {
        if (pair.second < 0)
          std::printf("      %s%d (%d) -> -  x%d\n", noteName(pair.first), pair.first / 12 - 1,
                      pair.first, count);
        else
          std::printf("      %s%d (%d) -> %s%d (%d)  x%d\n", noteName(pair.first),
                      pair.first / 12 - 1, pair.first, noteName(pair.second), pair.second / 12 - 1,
                      pair.second, count);
      }
    }
    if (confusions)
      for (const Result::Extra& e : r.extras)
        std::printf(
            "    taken again: %d at velocity %d, program %d%s, as %d (began %.0f ms, "
            "taken %.0f ms after the note-on)\n",
            e.midi, e.velocity, e.program, e.noisy ? " with noise" : "", e.heard, e.onset * 1000,
            e.time * 1000);
  }
  std::printf(
      "\nexact: the first note taken after the onset is the played pitch; oct-c / oct-n: "
      "octave errors on clean / noisy notes; early: taken in the lead-in; extra: taken "
      "again while held; latency from the note-on to the judgement; CPU of one core.\n");
  return 0;
}
