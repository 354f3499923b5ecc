/*
 * Builds and judges test material for the note detector. GuitarRenderer plays a score of
 * ScoreNotes through a FluidSynth sound font into mono floats at kMaterialRate. notesAlone and
 * phrase write such scores, and pinkNoise, babble, hum and sine make disturbing sound, mostly
 * scaled to a set level. mixAtSnr adds noise at a chosen ratio to the notes' loudness. scoreTaken
 * matches the detector's taken notes to the score and counts hits, misses and confusions in a
 * Scored.
 */
#include "testing/audio_material.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace fretlark::testing {

// Owns the FluidSynth settings and synth. The synth is deleted before the settings it was made
// from.
struct GuitarRenderer::Impl {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  bool loaded = false;

  ~Impl() {
    if (synth) delete_fluid_synth(synth);
    if (settings) delete_fluid_settings(settings);
  }
};

namespace {

void quietLog(int, const char*, void*) {}

}  // namespace

GuitarRenderer::GuitarRenderer(const std::string& soundFont) : impl_(std::make_unique<Impl>()) {
  // FluidSynth's log functions are process-wide, so this silences its messages for every renderer.
  for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
    fluid_set_log_function(level, quietLog, nullptr);
  Impl& d = *impl_;
  d.settings = new_fluid_settings();
  fluid_settings_setnum(d.settings, "synth.sample-rate", kMaterialRate);
  fluid_settings_setnum(d.settings, "synth.gain", 1.0);
  d.synth = new_fluid_synth(d.settings);
  // loaded is false when the synth could not be made or the sound font did not load. ok() reports
  // this, and render then returns silence.
  d.loaded =
      d.synth != nullptr && fluid_synth_sfload(d.synth, soundFont.c_str(), 1) != FLUID_FAILED;
}

GuitarRenderer::~GuitarRenderer() = default;

bool GuitarRenderer::ok() const {
  return impl_->loaded;
}

std::vector<float> GuitarRenderer::render(const std::vector<ScoreNote>& notes, int program,
                                          double seconds, double detuneCents) {
  Impl& d = *impl_;
  // Frame count is truncated: 1.5 s at 44100 Hz gives 66150 frames.
  const std::size_t total = std::size_t(seconds * kMaterialRate);
  std::vector<float> out(total, 0.f);
  if (!d.loaded) return out;
  // Resetting first keeps notes and bends of an earlier render from carrying over.
  fluid_synth_system_reset(d.synth);
  fluid_synth_program_change(d.synth, 0, program);
  // The default bend range is two semitones either way.
  const int bend = std::clamp(8192 + int(std::lround(detuneCents / 200.0 * 8192)), 0, 16383);
  fluid_synth_pitch_bend(d.synth, 0, bend);

  struct Event {
    std::size_t at;
    bool on;
    int midi, velocity;
  };
  std::vector<Event> events;
  for (const ScoreNote& n : notes) {
    // Each note gives an on at its onset frame and an off at onset plus length, both truncated to
    // frames.
    events.push_back({std::size_t(n.onset * kMaterialRate), true, n.midi, n.velocity});
    events.push_back({std::size_t((n.onset + n.seconds) * kMaterialRate), false, n.midi, 0});
  }
  // At one moment a note ends before the next begins: a repeated note is
  // plucked again, not cut by its own note-off.
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
    // Earlier frames come first; within a frame, offs come before ons. stable_sort keeps the
    // score's order among equal events.
    return a.at != b.at ? a.at < b.at : (!a.on && b.on);
  });
  std::vector<float> left(4096), right(4096);
  std::size_t at = 0, next = 0;
  // Sends every event due at this frame, then renders up to the next event or 4096 frames,
  // whichever is first, so each event starts on its exact frame.
  while (at < total) {
    while (next < events.size() && events[next].at <= at) {
      const Event& e = events[next++];
      if (e.on)
        fluid_synth_noteon(d.synth, 0, e.midi, e.velocity);
      else
        fluid_synth_noteoff(d.synth, 0, e.midi);
    }
    std::size_t until = total;
    if (next < events.size()) until = std::min(until, events[next].at);
    const std::size_t frames = std::min<std::size_t>(until - at, left.size());
    if (frames == 0) continue;
    fluid_synth_write_float(d.synth, int(frames), left.data(), 0, 1, right.data(), 0, 1);
    // Stereo is folded to mono by averaging the two channels.
    for (std::size_t i = 0; i < frames; ++i) out[at + i] = 0.5f * (left[i] + right[i]);
    at += frames;
  }
  // Notes still sounding at the buffer's end are stopped on all channels (-1).
  fluid_synth_all_sounds_off(d.synth, -1);
  return out;
}

// Every note from lowest to highest, once per velocity, each held `held` seconds after `gap`
// seconds of silence. For example, 40 to 41 with two velocities, held 1 and gap 0.5, gives onsets
// 0.5, 2.0, 3.5 and 5.0.
std::vector<ScoreNote> notesAlone(int lowest, int highest, const std::vector<int>& velocities,
                                  double held, double gap) {
  std::vector<ScoreNote> notes;
  double t = gap;
  for (int velocity : velocities)
    for (int midi = lowest; midi <= highest; ++midi) {
      notes.push_back({t, midi, held, velocity});
      t += held + gap;
    }
  return notes;
}

// A seeded, repeatable melody of `count` notes one beat (60/perMinute s) apart. It starts
// mid-range at 0.3 s, and each note is held a beat plus `ring`, at least 0.05 s.
std::vector<ScoreNote> phrase(unsigned seed, int count, double perMinute, int lowest, int highest,
                              double ring) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> unit(0, 1);
  const double step = 60.0 / perMinute;
  std::vector<ScoreNote> notes;
  int midi = (lowest + highest) / 2;
  double t = 0.3;
  for (int i = 0; i < count; ++i) {
    const double r = unit(random);
    if (i > 0) {
      int interval = 0;
      // Draws 15% repeats, 70% steps of 1 to 4 semitones and 15% leaps of 5 to 12, each up or down
      // with equal chance.
      if (r < 0.15)
        interval = 0;  // the same note again
      else if (r < 0.85)
        interval = int(1 + unit(random) * 4) * (unit(random) < 0.5 ? -1 : 1);
      else
        interval = int(5 + unit(random) * 8) * (unit(random) < 0.5 ? -1 : 1);
      midi += interval;
      // A move out of range is mirrored to go the other way from the previous note. The clamp
      // catches a mirrored leap that still leaves a narrow range.
      if (midi < lowest || midi > highest) midi -= 2 * interval;
      midi = std::clamp(midi, lowest, highest);
    }
    // Velocities fall in 60..119.
    const int velocity = 60 + int(unit(random) * 60);
    // A guitarist's timing wavers a little.
    const double onset = t + (unit(random) - 0.5) * 0.04 * step;
    notes.push_back({onset, midi, std::max(0.05, step + ring), velocity});
    t += step;
  }
  return notes;
}

// End of the last-ending note plus `tail`; an empty score gives just `tail`.
double scoreSeconds(const std::vector<ScoreNote>& notes, double tail) {
  double end = 0;
  for (const ScoreNote& n : notes) end = std::max(end, n.onset + n.seconds);
  return end + tail;
}

std::vector<float> pinkNoise(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::normal_distribution<float> white(0.f, 1.f);
  std::vector<float> out(count);
  // Paul Kellet's filter: within half a decibel of -3 dB an octave.
  double b0 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0, b6 = 0;
  for (float& s : out) {
    const double w = white(random);
    b0 = 0.99886 * b0 + w * 0.0555179;
    b1 = 0.99332 * b1 + w * 0.0750759;
    b2 = 0.96900 * b2 + w * 0.1538520;
    b3 = 0.86650 * b3 + w * 0.3104856;
    b4 = 0.55000 * b4 + w * 0.5329522;
    b5 = -0.7616 * b5 - w * 0.0168980;
    // b6 holds the previous sample's white term, so that part comes in one sample late.
    s = float(b0 + b1 + b2 + b3 + b4 + b5 + b6 + w * 0.5362);
    b6 = w * 0.115926;
  }
  // The result is scaled to -20 dB RMS, like babble and hum.
  scaleToRmsDb(out, -20);
  return out;
}

namespace {

// A two-pole resonator at `hz` with bandwidth `bw`, unity gain at its peak.
struct Resonator {
  double a1 = 0, a2 = 0, g = 0, y1 = 0, y2 = 0;
  void set(double hz, double bw) {
    // The pole radius r shrinks as bw grows, so a wider band rings out faster.
    const double r = std::exp(-std::numbers::pi * bw / kMaterialRate);
    a1 = 2 * r * std::cos(2 * std::numbers::pi * hz / kMaterialRate);
    a2 = -r * r;
    g = 1 - r;
  }
  double operator()(double x) {
    const double y = g * x + a1 * y1 + a2 * y2;
    y2 = y1;
    y1 = y;
    return y;
  }
};

}  // namespace

// Sums `talkers` synthetic voices and scales the sum to -20 dB RMS. Each voice speaks syllables of
// 0.1 to 0.32 s under a half-sine envelope. Three of four syllables are voiced, gliding between
// two pitches near a base of 95 to 235 Hz; the rest are noise. Each syllable passes through three
// resonators with random formants.
std::vector<float> babble(std::size_t count, unsigned seed, int talkers) {
  std::vector<float> out(count, 0.f);
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> unit(0, 1);
  std::normal_distribution<double> white(0, 1);
  for (int talker = 0; talker < talkers; ++talker) {
    const double baseF0 = 95 + unit(random) * 140;
    // Each talker starts somewhere in the first half second.
    std::size_t at = std::size_t(unit(random) * 0.5 * kMaterialRate);
    double phase = 0;
    // set changes only the coefficients, so the filters' state runs on from one syllable into the
    // next.
    Resonator f1, f2, f3;
    while (at < count) {
      const double syllable = 0.1 + unit(random) * 0.22;
      // The last syllable is cut short at the buffer's end.
      const std::size_t n = std::min(count - at, std::size_t(syllable * kMaterialRate));
      const bool voiced = unit(random) < 0.75;
      const double fromF0 = baseF0 * (0.85 + unit(random) * 0.3);
      const double toF0 = baseF0 * (0.85 + unit(random) * 0.3);
      f1.set(300 + unit(random) * 500, 80);
      f2.set(900 + unit(random) * 1400, 120);
      f3.set(2400 + unit(random) * 600, 200);
      const double loud = 0.4 + unit(random);
      for (std::size_t i = 0; i < n; ++i) {
        const double x = double(i) / double(n);
        const double envelope = loud * std::sin(std::numbers::pi * x);
        double source;
        if (voiced) {
          const double f0 = fromF0 + (toF0 - fromF0) * x;
          phase += f0 / kMaterialRate;
          // Keeping the phase in [0, 1) holds the sawtooth 2 * phase - 1 within [-1, 1).
          phase -= std::floor(phase);
          source = 2 * phase - 1;  // a glottal buzz, rich in harmonics
        } else {
          source = 0.3 * white(random);
        }
        const double voice = f1(source) * 3 + f2(source) * 2 + f3(source);
        out[at + i] += float(envelope * voice);
      }
      at += n;
      // After a quarter of syllables a pause of 0.05 to 0.35 s follows.
      if (unit(random) < 0.25) at += std::size_t((0.05 + unit(random) * 0.3) * kMaterialRate);
    }
  }
  scaleToRmsDb(out, -20);
  return out;
}

std::vector<float> hum(std::size_t count, double mainsHz) {
  std::vector<float> out(count);
  const double w = 2 * std::numbers::pi * mainsHz / kMaterialRate;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = double(i) * w;
    // The mains fundamental with its second and third harmonics at 0.6 and 0.3 of its amplitude.
    out[i] = float(std::sin(t) + 0.6 * std::sin(2 * t + 0.3) + 0.3 * std::sin(3 * t + 1.1));
  }
  scaleToRmsDb(out, -20);
  return out;
}

// Unlike the noises, a sine is not rescaled; `peak` is its linear amplitude.
std::vector<float> sine(std::size_t count, double hz, double peak) {
  std::vector<float> out(count);
  for (std::size_t i = 0; i < count; ++i)
    out[i] = float(peak * std::sin(2 * std::numbers::pi * hz * double(i) / kMaterialRate));
  return out;
}

double rmsDb(const std::vector<float>& samples) {
  double sum = 0;
  for (float s : samples) sum += double(s) * s;
  // Mean square in decibels: a full-scale sine's 0.5 gives about -3 dB. Empty or silent input
  // reports -200.
  return samples.empty() || sum <= 0 ? -200 : 10 * std::log10(sum / double(samples.size()));
}

double peakDb(const std::vector<float>& samples) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  // Silence reports -200 instead of minus infinity.
  return peak > 0 ? 20 * std::log10(peak) : -200;
}

namespace {

void scaleBy(std::vector<float>& samples, double db) {
  // Decibels become a linear gain; +6 dB is about 2x.
  const float gain = float(std::pow(10.0, db / 20.0));
  for (float& s : samples) s *= gain;
}

}  // namespace

// Silent input stays silent: the -200 floor only multiplies zeros.
void scaleToPeakDb(std::vector<float>& samples, double db) {
  scaleBy(samples, db - peakDb(samples));
}

void scaleToRmsDb(std::vector<float>& samples, double db) {
  scaleBy(samples, db - rmsDb(samples));
}

// Measures the signal over the notes only, at most each note's first second, so silence between
// notes does not lower it. The noise is then scaled to that level minus snrDb and added. The noise
// is taken by value, so the caller's buffer is not rescaled.
void mixAtSnr(std::vector<float>& clip, const std::vector<ScoreNote>& notes,
              std::vector<float> noise, double snrDb) {
  double sum = 0;
  std::size_t n = 0;
  for (const ScoreNote& note : notes) {
    const std::size_t from = std::size_t(note.onset * kMaterialRate);
    const std::size_t to =
        std::min(clip.size(), from + std::size_t(std::min(note.seconds, 1.0) * kMaterialRate));
    for (std::size_t i = from; i < to; ++i) sum += double(clip[i]) * clip[i];
    // Frames of overlapping notes are counted once per note.
    n += to > from ? to - from : 0;
  }
  const double signalDb = n > 0 && sum > 0 ? 10 * std::log10(sum / double(n)) : -200;
  scaleToRmsDb(noise, signalDb - snrDb);
  // Noise shorter than the clip repeats from its start. Empty noise adds nothing.
  for (std::size_t i = 0; i < clip.size() && !noise.empty(); ++i)
    clip[i] += noise[i % noise.size()];
}

void add(std::vector<float>& clip, const std::vector<float>& other) {
  // Adds only where both have samples; the clip's length never changes.
  for (std::size_t i = 0; i < clip.size() && i < other.size(); ++i) clip[i] += other[i];
}

void Scored::add(const Scored& o) {
  notes += o.notes;
  exact += o.exact;
  octave += o.octave;
  otherWrong += o.otherWrong;
  missed += o.missed;
  extra += o.extra;
  early += o.early;
  outOfRange += o.outOfRange;
  latencies.insert(latencies.end(), o.latencies.begin(), o.latencies.end());
  // Confusions merge by their (played, heard) key.
  for (const auto& [key, count] : o.confusions) confusions[key] += count;
  extras.insert(extras.end(), o.extras.begin(), o.extras.end());
}

// Each taken note belongs to the last score note whose onset is at or before its judgement time,
// so notes must be sorted by onset. The first note taken there decides that note, and later ones
// count as extras. Notes with nothing taken count as missed, recorded as heard -1.
Scored scoreTaken(const std::vector<ScoreNote>& notes, const std::vector<TakenNote>& taken,
                  int lowest, int highest) {
  Scored s;
  s.notes = int(notes.size());
  std::vector<const TakenNote*> first(notes.size(), nullptr);
  for (const TakenNote& t : taken) {
    // An out-of-range note is counted and still scored below.
    if (t.midi < lowest || t.midi > highest) ++s.outOfRange;
    // upper_bound finds the first onset after the time; the note before it is the one sounding.
    // For example, with onsets 0.5 and 2.0, a time of 1.9 falls to note 0.
    const auto after =
        std::upper_bound(notes.begin(), notes.end(), t.time,
                         [](double time, const ScoreNote& n) { return time < n.onset; });
    // A note taken before the first onset belongs to no note.
    if (after == notes.begin()) {
      ++s.early;
      continue;
    }
    const std::size_t i = std::size_t(after - notes.begin()) - 1;
    if (first[i] == nullptr) {
      first[i] = &t;
    } else {
      ++s.extra;
      s.extras.push_back({notes[i].midi, t.midi});
    }
  }
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const int played = notes[i].midi;
    if (first[i] == nullptr) {
      ++s.missed;
      s.confusions[{played, -1}]++;
      continue;
    }
    const int heard = first[i]->midi;
    if (heard == played) {
      ++s.exact;
      // Latency in milliseconds, from onset to judgement, is kept only for exact hits.
      s.latencies.push_back((first[i]->time - notes[i].onset) * 1000.0);
      continue;
    }
    s.confusions[{played, heard}]++;
    // Played 52 heard as 40 differs by -12, a whole octave; C++'s remainder of -12 by 12 is 0.
    if ((heard - played) % 12 == 0)
      ++s.octave;
    else
      ++s.otherWrong;
  }
  return s;
}

// Sharp names with octaves numbered so that C4 is 60. The returned pointer is to a thread-local
// buffer that the next call on the same thread overwrites.
const char* noteName(int midi) {
  static const char* names[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
  static thread_local std::string text;
  // For example, 64 gives index 4, "E", and octave 64 / 12 - 1 = 4, so "E4".
  text = std::string(names[((midi % 12) + 12) % 12]) + std::to_string(midi / 12 - 1);
  return text.c_str();
}

}  // namespace fretlark::testing
