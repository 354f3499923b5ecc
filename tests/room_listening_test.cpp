// Playing to answer in a real room: the detection path over short rendered
// fixtures (phrases that ring into each other, hum, noise, a quiet or flat
// guitar, other instruments' ranges, steady tones), the words about the input,
// and fretlark-listen with the WAV files it reads.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "core/listening/audio_note_detector.h"
#include "core/listening/input_condition.h"
#include "core/listening/wav_file.h"
#include "testing/audio_material.h"
#include "tools/listen_command.h"

namespace fretlark {
namespace {

using namespace fretlark::testing;

// The sound font the renderer loads. Rendered tests skip when it cannot be used.
const char* const kFluid = "/usr/share/sounds/sf2/FluidR3_GM.sf2";

// Feeds the clip in blocks of 256 samples, with the last block taking whatever remains, and
// collects every note the handler reports, in order.
std::vector<TakenNote> detect(const std::vector<float>& clip, NoteRange range = {},
                              unsigned rate = kMaterialRate) {
  std::vector<TakenNote> taken;
  AudioNoteDetector detector(rate, nullptr, range);
  detector.setTakenHandler([&](const TakenNote& note) { taken.push_back(note); });
  for (std::size_t at = 0; at < clip.size(); at += 256)
    detector.process(clip.data() + at, std::min<std::size_t>(256, clip.size() - at));
  return taken;
}

std::vector<int> midis(const std::vector<TakenNote>& taken) {
  std::vector<int> out;
  for (const TakenNote& t : taken) out.push_back(t.midi);
  return out;
}

std::vector<int> midis(const std::vector<ScoreNote>& notes) {
  std::vector<int> out;
  for (const ScoreNote& n : notes) out.push_back(n.midi);
  return out;
}

class Rendered : public ::testing::Test {
 protected:
  // One renderer serves the whole suite. It is created before the first test and deleted after the
  // last, and SetUp checks it before each test.
  static void SetUpTestSuite() { renderer_ = new GuitarRenderer(kFluid); }
  static void TearDownTestSuite() {
    delete renderer_;
    renderer_ = nullptr;
  }
  void SetUp() override {
    if (!renderer_->ok()) GTEST_SKIP() << kFluid << " is not installed";
  }
  static GuitarRenderer* renderer_;
};
GuitarRenderer* Rendered::renderer_ = nullptr;

// A phrase over all six strings at 90 notes a minute, with a repeated note,
// each note ringing into the next (or damped before it), and what a room does
// to it. Every note is taken once, in order, with its exact pitch.
struct RoomCase {
  const char* name;
  int program;
  double ring;  // seconds each note rings into the next; negative: damped before it
  double peakDb;
  double detuneCents;
  std::function<void(std::vector<float>&, const std::vector<ScoreNote>&)> room;
};

class RoomConditions : public Rendered, public ::testing::WithParamInterface<RoomCase> {};

TEST_P(RoomConditions, EveryNoteOfAPhraseIsTakenOnceWithItsPitch) {
  const RoomCase& c = GetParam();
  std::vector<ScoreNote> notes;
  // Notes start at 0.4 s and follow every 60 / 90 ≈ 0.667 s. Each lasts that long plus ring, so a
  // ring of -0.1 stops each note 0.1 s before the next begins.
  double t = 0.4;
  // The two 55s must come out as two notes, not one long one.
  for (int midi : {40, 45, 50, 55, 55, 59, 64, 60, 57, 52}) {
    notes.push_back({t, midi, 60.0 / 90 + c.ring, 90});
    t += 60.0 / 90;
  }
  std::vector<float> clip = renderer_->render(notes, c.program, scoreSeconds(notes), c.detuneCents);
  scaleToPeakDb(clip, c.peakDb);
  if (c.room) c.room(clip, notes);
  const auto taken = detect(clip);
  EXPECT_EQ(midis(taken), midis(notes)) << c.name;
  // The score uses the default 40 to 88 range of detect(). Every note must be taken at its own
  // time and pitch.
  const Scored scored = scoreTaken(notes, taken, 40, 88);
  EXPECT_EQ(scored.exact, scored.notes) << c.name << ": taken in the wrong place";
}

// Cases are named by index, since gtest parameter names allow only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, RoomConditions,
    ::testing::Values(RoomCase{"steel, ringing", 25, 0.3, -12, 0, nullptr},
                      RoomCase{"nylon, damped", 24, -0.1, -12, 0, nullptr},
                      RoomCase{"overdrive, damped", 29, -0.1, -12, 0, nullptr},
                      RoomCase{"clean electric, ringing", 27, 0.3, -12, 0, nullptr},
                      RoomCase{"steel, mains hum 50 Hz at -34 dBFS", 25, 0.3, -12, 0,
                               [](std::vector<float>& c, const std::vector<ScoreNote>&) {
                                 // A 50 Hz hum, scaled to -34 dB RMS, is mixed into the whole
                                 // clip.
                                 std::vector<float> h = hum(c.size(), 50);
                                 scaleToRmsDb(h, -34);
                                 add(c, h);
                               }},
                      RoomCase{"steel, peaks at -45 dBFS", 25, 0.3, -45, 0, nullptr},
                      RoomCase{"steel, 30 cents flat", 25, 0.3, -12, -30, nullptr}),
    [](const ::testing::TestParamInfo<RoomCase>& info) { return std::to_string(info.index); });

// The notes an instrument can play decide what is taken, and how low a note
// the window holds: a 5-string bass's B0, an 8-string guitar's F#1.
struct RangeCase {
  int program;
  int midi;
  NoteRange range;
  bool taken;
};

class Ranges : public Rendered, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(Ranges, NotesOutsideTheRangeAreNeverTakenAndTheLowestIsExact) {
  const RangeCase& c = GetParam();
  // One note from 0.4 s lasting 1.2 s, in a 2 s clip.
  const std::vector<ScoreNote> notes = {{0.4, c.midi, 1.2, 100}};
  std::vector<float> clip = renderer_->render(notes, c.program, 2.0);
  scaleToPeakDb(clip, -12);
  EXPECT_EQ(midis(detect(clip, c.range)), c.taken ? std::vector<int>{c.midi} : std::vector<int>{});
}

INSTANTIATE_TEST_SUITE_P(Table, Ranges,
                         ::testing::Values(RangeCase{33, 23, {23, 67}, true},    // bass B0
                                           RangeCase{33, 23, {40, 88}, false},   // on a guitar
                                           RangeCase{24, 30, {30, 88}, true},    // 8 strings: F#1
                                           RangeCase{24, 35, {35, 88}, true},    // 7 strings: B1
                                           RangeCase{24, 88, {40, 88}, true},    // E6
                                           RangeCase{24, 89, {40, 88}, false}),  // F6
                         [](const ::testing::TestParamInfo<RangeCase>& info) {
                           return std::to_string(info.index);
                         });

// Notes one after the other, each after the last has died away under the
// gate: the long window of a low range still holds the last note's faint
// tail when the next begins (a semitone under it), and that tail is no note.
struct LowRunCase {
  const char* name;
  int program;
  NoteRange range;
  int from, to;
};

class LowRuns : public Rendered, public ::testing::WithParamInterface<LowRunCase> {};

TEST_P(LowRuns, EachNoteIsTakenOnceNotAsTheOneBefore) {
  const LowRunCase& c = GetParam();
  const std::vector<ScoreNote> notes = notesAlone(c.from, c.to, {50, 90, 120});
  std::vector<float> clip = renderer_->render(notes, c.program, scoreSeconds(notes));
  scaleToPeakDb(clip, -12);
  // The run is detected with the case's own range, so the lower range gets the longer window this
  // test is about.
  const auto taken = detect(clip, c.range);
  EXPECT_EQ(midis(taken), midis(notes)) << c.name;
  const Scored scored = scoreTaken(notes, taken, c.range.lowest, c.range.highest);
  EXPECT_EQ(scored.exact, scored.notes) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LowRuns,
    ::testing::Values(LowRunCase{"7-string nylon, F5 up", 24, {35, 88}, 77, 84},
                      LowRunCase{"guitar nylon, F5 up", 24, {40, 88}, 77, 84}),
    [](const ::testing::TestParamInfo<LowRunCase>& info) { return std::to_string(info.index); });

TEST(WindowForTheRange, HoldsTwoPeriodsOfTheNoteUnderTheLowest) {
  // The note under 40 is 39: 440 * 2^(-30/12) ≈ 77.8 Hz, about 617 samples a period at 48 kHz. Two
  // periods make 1234, and the window is 1280, less than 64 over.
  EXPECT_EQ(AudioNoteDetector::windowSamples({40, 88}, 48000), 1280u);  // as before
  for (int lowest : {23, 30, 35, 40}) {
    const unsigned window = AudioNoteDetector::windowSamples({lowest, 88}, 48000);
    // Period in samples of the note one below the lowest, in equal temperament with MIDI 69 at 440
    // Hz.
    const double period = 48000 / (440.0 * std::pow(2.0, (lowest - 1 - 69) / 12.0));
    EXPECT_GE(window, 2 * period) << lowest;
    EXPECT_LT(window, 2 * period + 64) << lowest;
  }
  // The same time at another rate.
  EXPECT_EQ(AudioNoteDetector::windowSamples({40, 88}, 96000), 2560u);
}

// A held sound is one note, however long; a hum is none.
struct SteadyCase {
  const char* name;
  double lead;  // seconds of silence before it; none: it was there when listening began
  double hz;
  double peakDb;
  double seconds;
  std::vector<int> taken;
};

class SteadyTones : public ::testing::TestWithParam<SteadyCase> {};

TEST_P(SteadyTones, AreTakenOnceAtMost) {
  const SteadyCase& c = GetParam();
  // lead seconds of silence come first. The sine's amplitude is 10^(dB/20), so -12 dB is about
  // 0.25.
  std::vector<float> clip(std::size_t(c.lead * kMaterialRate), 0.f);
  const std::vector<float> tone =
      sine(std::size_t(c.seconds * kMaterialRate), c.hz, std::pow(10.0, c.peakDb / 20));
  clip.insert(clip.end(), tone.begin(), tone.end());
  EXPECT_EQ(midis(detect(clip)), c.taken) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, SteadyTones,
                         ::testing::Values(SteadyCase{"E2 sine", 0.5, 82.41, -12, 20, {40}},
                                           SteadyCase{"A4 sine", 0.5, 440, -20, 20, {69}},
                                           SteadyCase{"100 Hz hum", 0, 100, -26, 45, {}}),
                         [](const ::testing::TestParamInfo<SteadyCase>& info) {
                           return std::to_string(info.index);
                         });

TEST(InputWords, SayWhenTheInputIsTooQuietTooLoudOrTooNoisy) {
  struct Case {
    InputReading reading;
    InputCondition expected;
  };
  const Case cases[] = {
      {{0.5f, -30, -80, -70}, InputCondition::Fine},
      {{1.0f, -10, -80, -70}, InputCondition::Clipping},
      {{0.3f, -20, -30, -20}, InputCondition::TooNoisy},
      {{0.001f, -74, -85, -70}, InputCondition::TooQuiet},  // heard, under the gate
      {{0.0f, -84, -85, -70}, InputCondition::Fine},        // nothing played: nothing to say
  };
  // Each case's reading sets a peak, the loudest level and the noise floor, and must give one
  // judgement. The last case, with nothing played, must give Fine.
  for (const Case& c : cases)
    EXPECT_EQ(judgeInput(c.reading), c.expected)
        << c.reading.peak << " " << c.reading.loudestDb << " " << c.reading.floorDb;
}

// ---- WAV files and fretlark-listen ----

std::filesystem::path scratch(const std::string& name) {
  // Files go in gtest's temporary folder with a common prefix.
  return std::filesystem::path(::testing::TempDir()) / ("fretlark-room-" + name);
}

void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Writes the low n bytes of v, least significant first, as WAV headers need.
std::string le(std::uint32_t v, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += char(v >> (8 * i));
  return s;
}

// A WAV of `channels` channels of 32-bit float samples at `rate`.
std::string floatWav(const std::vector<float>& mono, unsigned rate, int channels) {
  std::string data;
  for (float s : mono)
    for (int c = 0; c < channels; ++c) {
      char b[4];
      std::memcpy(b, &s, 4);
      data.append(b, 4);
    }
  return "RIFF" + le(36 + std::uint32_t(data.size()), 4) + "WAVEfmt " + le(16, 4) + le(3, 2) +
         le(std::uint32_t(channels), 2) + le(rate, 4) + le(rate * 4 * std::uint32_t(channels), 4) +
         le(4 * std::uint32_t(channels), 2) + le(32, 2) + "data" +
         le(std::uint32_t(data.size()), 4) + data;
}

TEST(WavFiles, WhatIsWrittenReadsBackAndBadFilesGiveAClearError) {
  const auto path = scratch("back.wav");
  std::string error;
  ASSERT_TRUE(writeWav(path.string(), 22050, {0.f, 0.5f, -0.5f, 1.5f}, error)) << error;
  WavReader reader;
  ASSERT_TRUE(reader.open(path.string())) << reader.error();
  EXPECT_EQ(reader.sampleRate(), 22050u);
  EXPECT_EQ(reader.frames(), 4u);
  float samples[8];
  ASSERT_EQ(reader.read(samples, 8), 4u);
  EXPECT_NEAR(samples[1], 0.5f, 1e-4);
  EXPECT_NEAR(samples[2], -0.5f, 1e-4);
  EXPECT_NEAR(samples[3], 1.0f, 1e-4);  // clipped, not wrapped

  // A 16-byte PCM fmt chunk: tag 1, mono, 8000 Hz, 16000 bytes a second, 2-byte frames, 16 bits.
  const std::string fmt16 =
      "fmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(8000, 4) + le(16000, 4) + le(2, 2) + le(16, 2);
  struct Bad {
    const char* name;
    std::string bytes;
    const char* says;
  };
  const Bad bad[] = {
      {"text", "hello, this is no sound", "not a WAV file"},
      {"cut short", "RIFF" + le(100, 4) + "WAVE", "no format chunk"},
      {"no data", "RIFF" + le(100, 4) + "WAVE" + fmt16, "no sound data"},
      {"adpcm",
       "RIFF" + le(100, 4) + "WAVEfmt " + le(16, 4) + le(2, 2) + le(1, 2) + le(8000, 4) +
           le(4000, 4) + le(1, 2) + le(4, 2) + "data" + le(0, 4),
       "is not read"},
  };
  for (const Bad& b : bad) {
    const auto badPath = scratch(std::string(b.name) + ".wav");
    writeBytes(badPath, b.bytes);
    WavReader r;
    EXPECT_FALSE(r.open(badPath.string())) << b.name;
    EXPECT_NE(r.error().find(b.says), std::string::npos) << b.name << ": " << r.error();
  }
  // A recorder that stopped early: the data chunk claims more than is there.
  const auto cut = scratch("cut.wav");
  // The data chunk claims 1000 bytes but only four follow, two 16-bit frames, and the reader must
  // report just those two.
  writeBytes(cut, "RIFF" + le(1000, 4) + "WAVE" + fmt16 + "data" + le(1000, 4) + le(1234, 2) +
                      le(5678, 2));
  WavReader r;
  ASSERT_TRUE(r.open(cut.string())) << r.error();
  EXPECT_EQ(r.frames(), 2u);
  EXPECT_EQ(r.read(samples, 8), 2u);
  // Writing into a folder that does not exist must fail and leave an error message.
  EXPECT_FALSE(writeWav((scratch("no-such-folder") / "x.wav").string(), 8000, {0.f}, error));
  EXPECT_FALSE(error.empty());
}

TEST(ListenCommand, ReadsItsOptionsAndRefusesWhatItCannotUse) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    NoteRange range;
    int sensitivity;
  };
  // Without options the range is 40 to 88 and sensitivity is 5. A tuning sets the lowest note from
  // its lowest string, and the highest from its highest string plus the frets, 24 unless given: G2
  // (43) + 24 = 67, and E4 (64) + 22 = 86.
  const Case cases[] = {
      {{"a.wav"}, true, {40, 88}, 5},
      {{"a.wav", "--sensitivity", "9"}, true, {40, 88}, 9},
      {{"--tuning", "B0,E1,A1,D2,G2", "a.wav"}, true, {23, 67}, 5},
      {{"a.wav", "--tuning", "F#1,B1,E2,A2,D3,G3,B3,E4", "--frets", "22"}, true, {30, 86}, 5},
      {{"a.wav", "--tuning", "Eb2,Ab2,Db3,Gb3,Bb3,Eb4"}, true, {39, 87}, 5},
      {{"a.wav", "--sensitivity", "11"}, false, {}, 0},
      {{"a.wav", "--sensitivity"}, false, {}, 0},
      {{"a.wav", "--tuning", "E2,H2"}, false, {}, 0},
      {{"a.wav", "--frets", "x"}, false, {}, 0},
      {{"a.wav", "b.wav"}, false, {}, 0},
      {{"--loud", "a.wav"}, false, {}, 0},
      {{}, false, {}, 0},
  };
  for (const Case& c : cases) {
    std::string error;
    bool help = false;
    const auto options = parseListenArguments(c.args, error, help);
    ASSERT_EQ(options.has_value(), c.ok) << (c.args.empty() ? "" : c.args.back()) << error;
    if (!options) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    EXPECT_EQ(options->file, "a.wav");
    EXPECT_EQ(options->range, c.range) << c.args.back();
    EXPECT_EQ(options->sensitivity, c.sensitivity);
  }
  std::string error;
  bool help = false;
  // --help gives no options but sets help.
  EXPECT_FALSE(parseListenArguments({"--help"}, error, help));
  EXPECT_TRUE(help);
}

TEST_F(Rendered, FretlarkListenPrintsEachNoteOfAStereoFileAtAnyRate) {
  const std::vector<ScoreNote> notes = {{0.4, 45, 0.8, 90}, {1.3, 52, 0.8, 90}, {2.2, 57, 0.8, 90}};
  std::vector<float> clip = renderer_->render(notes, 24, scoreSeconds(notes));
  scaleToPeakDb(clip, -12);
  // 48 kHz to 44.1 kHz, linearly: enough for a pitch test.
  std::vector<float> resampled;
  // Linear resampling by steps of 48000 / 44100 ≈ 1.088 samples. The loop stops while i + 1 is
  // still inside the clip.
  for (double at = 0; at + 1 < double(clip.size()); at += 48000.0 / 44100.0) {
    const std::size_t i = std::size_t(at);
    resampled.push_back(clip[i] + float(at - double(i)) * (clip[i + 1] - clip[i]));
  }
  const auto path = scratch("stereo.wav");
  writeBytes(path, floatWav(resampled, 44100, 2));

  ListenOptions options;
  options.file = path.string();
  std::ostringstream out, err;
  ASSERT_EQ(runListen(options, out, err), 0) << err.str();
  std::istringstream lines(out.str());
  std::string line;
  std::vector<int> heard;
  while (std::getline(lines, line)) {
    double onset = 0, judged = 0;
    int midi = 0, cents = 0;
    char name[8] = {};
    // Each output line holds onset, judged time, MIDI number, note name and cents, separated by
    // tabs. %7s leaves room for the terminator in name[8].
    ASSERT_EQ(
        std::sscanf(line.c_str(), "%lf\t%lf\t%d\t%7s\t%d", &onset, &judged, &midi, name, &cents), 5)
        << line;
    heard.push_back(midi);
    EXPECT_LE(onset, judged) << line;
    // Each note must be judged within 0.15 s of its own onset. Lines beyond the third are compared
    // with the first note.
    EXPECT_LT(judged - notes[heard.size() - 1 < notes.size() ? heard.size() - 1 : 0].onset, 0.15)
        << line;
    EXPECT_LE(std::abs(cents), 50) << line;
  }
  EXPECT_EQ(heard, (std::vector<int>{45, 52, 57}));
  EXPECT_NE(out.str().find("\tA2\t"), std::string::npos) << out.str();

  options.file = scratch("missing.wav").string();
  std::ostringstream none, why;
  // A file that cannot be opened gives exit code 1 and says "cannot open" on the error stream.
  EXPECT_EQ(runListen(options, none, why), 1);
  EXPECT_NE(why.str().find("cannot open"), std::string::npos) << why.str();
}

}  // namespace
}  // namespace fretlark
