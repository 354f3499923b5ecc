// Playing to answer: note taking from pitch frames, the detection path on
// rendered guitar notes, and the MIDI and audio inputs over a real JACK
// server (jackd with its dummy backend) that the fixture starts and stops.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "core/listening/audio_note_detector.h"
#include "core/listening/block_ring.h"
#include "core/listening/detection_thread.h"
#include "core/listening/listener.h"
#include "core/listening/midi_input.h"
#include "core/listening/note_segmenter.h"
#include "core/listening/wav_file.h"
#include "core/platform/byte_text.h"
#include "core/settings/settings.h"
#include "core/sound/backends/builtin_synth.h"
#include "core/sound/backends/jack_midi_output.h"
#include "core/sound/backends/sound_log.h"
#include "core/sound/midi_backend.h"
#include "support/jack_server.h"
#include "support/sound_basics.h"
#include "support/test_program.h"

namespace fretlark {
namespace {

using namespace std::chrono_literals;

constexpr double kHop = 256.0 / 48000.0;

double hzOf(double midi) {
  return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

// Frames as the tracker gives them: a pitch (or none) at a level, from `from`
// for `seconds`, the first one marked as an attack when asked. A note's level
// falls as a plucked string's does, 10 dB a second. A script begins with a
// moment of silence, over which the segmenter measures the room.
struct FrameScript {
  double time = 0;
  std::vector<PitchFrame> frames;

  FrameScript() { silence(0.3); }
  FrameScript& note(double midi, double seconds, bool onset = true, float db = -20) {
    for (int i = 0; i < int(seconds / kHop); ++i) {
      time += kHop;
      const float level = db - 10.f * float(i * kHop);
      frames.push_back({time, float(hzOf(midi)), 0.95f, onset && i == 0, level, level});
    }
    return *this;
  }
  FrameScript& silence(double seconds) {
    for (int i = 0; i < int(seconds / kHop); ++i) {
      time += kHop;
      frames.push_back({time, 0, 0, false, -90, -90});
    }
    return *this;
  }
  std::vector<int> taken(NoteSegmenter& segmenter) const {
    std::vector<int> notes;
    for (const PitchFrame& frame : frames)
      if (auto note = segmenter.push(frame)) notes.push_back(note->midi);
    return notes;
  }
};

TEST(NoteSegmenter, TakesEachNoteOnceAndAgainOnlyAfterAnAttackOrASilence) {
  NoteSegmenter segmenter;
  FrameScript script;
  script
      .note(57, 1.0)         // held for a second: one answer
      .note(57, 0.5)         // plucked again: another
      .note(60, 0.5, false)  // slid to another pitch without an attack: nothing
      .silence(0.2)
      .note(62, 0.4, false)  // after a silence no attack is needed
      .note(64.3, 0.3)       // 30 cents sharp is still E4
      .note(66.5, 0.3)       // between two notes: nothing
      .note(67, 0.3)
      .note(67, 0.06, false, -75)  // dies away below the gate ...
      .note(67, 0.2, false, -67);  // ... and wavers back just above it: no new note
  EXPECT_EQ(script.taken(segmenter), (std::vector<int>{57, 57, 62, 64, 67}));
}

TEST(NoteSegmenter, NeedsAStablePitchAboveTheGate) {
  NoteSegmenter segmenter;
  FrameScript script;
  // A pitch that jumps every hop (an attack's transient) is no note ...
  for (int i = 0; i < 40; ++i) script.note(i % 2 ? 52 : 64, kHop * 1.01, i == 0);
  // ... and neither is a steady one too quiet for the gate.
  script.silence(0.2).note(50, 0.5, true, -75);
  EXPECT_TRUE(script.taken(segmenter).empty());

  // The same quiet note is heard once the gate is lowered.
  NoteSegmenter sensitive;
  sensitive.setGateDb(AudioNoteDetector::gateDbOfSensitivity(10));
  EXPECT_EQ(FrameScript().note(50, 0.5, true, -75).taken(sensitive), std::vector<int>{50});
}

TEST(NoteSegmenter, ANoteOutsideTheRangeIsNeverTaken) {
  NoteSegmenter::Options options;
  options.lowest = 40;
  options.highest = 88;
  NoteSegmenter segmenter(options);
  FrameScript script;
  script.note(39, 0.4).silence(0.2).note(40, 0.4).silence(0.2).note(89, 0.4).silence(0.2).note(88,
                                                                                               0.4);
  EXPECT_EQ(script.taken(segmenter), (std::vector<int>{40, 88}));
}

// The program sounds A3 (57): what the microphone may hear of it is not taken.
struct OwnNoteCase {
  int heard;
  bool taken;
};
class OwnNoteGate : public ::testing::TestWithParam<OwnNoteCase> {};

TEST_P(OwnNoteGate, HoldsWhileTheOwnNoteSoundsAndItsReleaseLasts) {
  const auto [heard, expectTaken] = GetParam();
  NoteSegmenter segmenter;
  segmenter.ownNoteStarted(57);
  FrameScript during;
  during.note(heard, 0.5);
  const std::vector<int> takenDuring = during.taken(segmenter);
  EXPECT_EQ(takenDuring, expectTaken ? std::vector<int>{heard} : std::vector<int>{});

  // The own note ends; its release keeps the gate for a moment, then the
  // same pitch played again is an answer.
  segmenter.ownNoteEnded(during.time);
  FrameScript after;
  after.frames.clear();
  after.time = during.time;
  after.note(heard, 0.2);
  EXPECT_EQ(after.taken(segmenter).size(), expectTaken ? 1u : 0u) << "inside the release";
  after.frames.clear();
  after.silence(0.3).note(heard, 0.2);
  EXPECT_EQ(after.taken(segmenter), std::vector<int>{heard}) << "after the release";
}

INSTANTIATE_TEST_SUITE_P(Intervals, OwnNoteGate,
                         ::testing::Values(OwnNoteCase{57, false},   // the note itself
                                           OwnNoteCase{45, false},   // an octave below
                                           OwnNoteCase{69, false},   // 2nd harmonic
                                           OwnNoteCase{76, false},   // 3rd
                                           OwnNoteCase{88, false},   // 7th
                                           OwnNoteCase{58, true},    // a semitone away
                                           OwnNoteCase{64, true},    // a fifth: not a harmonic
                                           OwnNoteCase{33, true}));  // two octaves below

TEST(NoteSegmenter, AnOwnNoteHeldPastTheGateIsStillNotTaken) {
  NoteSegmenter segmenter;
  segmenter.ownNoteStarted(52);
  FrameScript script;
  script.note(52, 0.3);
  segmenter.ownNoteEnded(script.time);
  script.note(52, 1.0, false);  // rings on without a new attack
  EXPECT_TRUE(script.taken(segmenter).empty());
}

// Guitar notes rendered by the built-in synthesizer, one after another, as
// one stream.
class RenderedGuitar : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(synth_.open(), kMidiOk) << synth_.errorDetail();
    synth_.send(0xC0, 25, 0);  // steel-string guitar
  }
  // The detector measures the room over the stream's first moments.
  static constexpr double kLead = 0.3;
  void play(int midi, double seconds, int velocity = 90) {
    synth_.send(0x90, std::uint8_t(midi), std::uint8_t(velocity));
    render(seconds);
    synth_.send(0x80, std::uint8_t(midi), 0);
  }
  // Ends every voice, then a moment of silence: the next note starts clean.
  void hush() {
    synth_.send(0xB0, 120, 0);
    render(0.1);
  }
  void render(double seconds) {
    const int frames = int(seconds * BuiltinSynth::kSampleRate);
    std::vector<float> left(frames), right(frames);
    synth_.render(frames, left.data(), right.data());
    for (int i = 0; i < frames; ++i) stream_.push_back(0.5f * (left[i] + right[i]));
  }
  // Feeds the stream in blocks of a JACK period.
  void feed(AudioNoteDetector& detector, std::size_t from = 0) {
    for (std::size_t at = from; at < stream_.size(); at += 256)
      detector.process(stream_.data() + at, std::min<std::size_t>(256, stream_.size() - at));
  }

  BuiltinSynth synth_{BuiltinSynth::Mode::Offline};
  std::vector<float> stream_;
};

TEST_F(RenderedGuitar, TheDetectorTakesEveryNoteOnceWithItsExactPitch) {
  render(kLead);
  // A detector of one pitch hears one note at a time: the ringing E2 under
  // an A2 blurs both, and E5 over a ringing A2 is its 6th harmonic. So a
  // string is stopped before the next is played, as the guitarist answering
  // one note at a time would.
  play(40, 1.0);  // low E, open
  hush();
  play(45, 0.6);
  play(45, 0.6);  // the same note plucked again, over its own ringing
  hush();
  play(76, 0.5);  // high E string, 12th fret
  render(0.3);
  std::vector<int> heard;
  AudioNoteDetector detector(BuiltinSynth::kSampleRate,
                             [&](const PlayedNote& note) { heard.push_back(note.midi); });
  feed(detector);
  EXPECT_EQ(heard, (std::vector<int>{40, 45, 45, 76}));
}

TEST_F(RenderedGuitar, TheProgramsOwnNoteIsNoAnswerButAnotherNoteIs) {
  render(kLead);
  play(57, 0.8);  // the program's own note, as the microphone hears it
  hush();
  play(60, 0.6);
  std::vector<int> heard;
  AudioNoteDetector detector(BuiltinSynth::kSampleRate,
                             [&](const PlayedNote& note) { heard.push_back(note.midi); });
  detector.ownNoteStarted(57);
  feed(detector);
  EXPECT_EQ(heard, std::vector<int>{60});
}

// ---- from the sound server's thread to the detection thread ----

// Samples numbered by their place in the stream, and each pushed block timed
// by its last sample: a block handed over must then be timed by its own last
// sample, wherever a push was split or lost.
constexpr unsigned kRingRate = 48000;
const BlockRing::Clock::time_point kRingStart{std::chrono::seconds(1000)};

BlockRing::Clock::time_point endOfSample(double index) {
  return kRingStart + std::chrono::duration_cast<BlockRing::Clock::duration>(
                          std::chrono::duration<double>((index + 1) / kRingRate));
}

struct Handed {
  std::vector<float> samples;
  std::vector<std::size_t> counts;
  bool timedBySamples = true;
  void operator()(const float* s, std::size_t count, BlockRing::Clock::time_point end) {
    samples.insert(samples.end(), s, s + count);
    counts.push_back(count);
    const auto error = end - endOfSample(s[count - 1]);
    if (error > 1us || error < -1us) timedBySamples = false;
  }
};

struct RingCase {
  const char* what;
  std::size_t slotCount;
  std::size_t slotFrames;
  std::vector<std::size_t> pushes;
  std::vector<std::size_t> handed;  // the blocks' lengths, in order
  std::uint64_t lostBlocks;
  std::uint64_t lostSamples;
};
class Ring : public ::testing::TestWithParam<RingCase> {};

TEST_P(Ring, HandsOverInOrderTimedByTheLastSampleAndCountsWhatIsLost) {
  const RingCase& c = GetParam();
  BlockRing ring(c.slotCount, c.slotFrames, kRingRate);
  float next = 0;
  std::vector<float> kept;
  for (std::size_t n : c.pushes) {
    std::vector<float> block(n);
    for (float& x : block) x = next++;
    const std::uint64_t lostBefore = ring.lostSamples();
    const bool whole = ring.push(block.data(), n, endOfSample(block.back()));
    EXPECT_EQ(whole, ring.lostSamples() == lostBefore) << c.what;
    kept.insert(kept.end(), block.begin(), block.end());
  }
  Handed handed;
  EXPECT_EQ(ring.drain(std::ref(handed)), c.handed.size());
  EXPECT_EQ(handed.counts, c.handed) << c.what;
  EXPECT_TRUE(handed.timedBySamples) << c.what;
  EXPECT_EQ(ring.lostBlocks(), c.lostBlocks) << c.what;
  EXPECT_EQ(ring.lostSamples(), c.lostSamples) << c.what;
  // What came through is the stream's start, in order, without a gap.
  kept.resize(handed.samples.size());
  EXPECT_EQ(handed.samples, kept) << c.what;

  // Drained, the ring takes blocks again.
  const float one = next;
  EXPECT_TRUE(ring.push(&one, 1, endOfSample(one)));
  Handed after;
  EXPECT_EQ(ring.drain(std::ref(after)), 1u);
  EXPECT_EQ(after.samples, std::vector<float>{one});
  EXPECT_TRUE(after.timedBySamples);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Ring,
    ::testing::Values(
        RingCase{"blocks of a period and shorter", 4, 256, {256, 100}, {256, 100}, 0, 0},
        RingCase{"a longer block split in slots", 8, 256, {600}, {256, 256, 88}, 0, 0},
        RingCase{"a full ring loses the rest", 2, 256, {256, 256, 256, 600}, {256, 256}, 2, 856},
        RingCase{
            "a block split over the last free slots", 3, 256, {600, 100}, {256, 256, 88}, 1, 100},
        RingCase{"a block that fits only in part", 2, 256, {100, 600}, {100, 256}, 1, 344}));

TEST(RingAcrossThreads, ThreadsApartGetEverySampleInOrderOrCountItLost) {
  // A small ring and a consumer that is sometimes slow: some pushes are lost,
  // and everything else arrives whole and in order.
  BlockRing ring(16, 128, kRingRate);
  constexpr int kPushes = 20000;
  std::atomic<bool> done{false};
  std::vector<float> got;
  std::thread consumer([&] {
    int rounds = 0;
    for (;;) {
      const bool last = done.load(std::memory_order_acquire);
      ring.drain([&](const float* s, std::size_t n, BlockRing::Clock::time_point) {
        got.insert(got.end(), s, s + n);
      });
      if (last) break;
      if (++rounds % 64 == 0) std::this_thread::sleep_for(200us);
    }
  });
  std::uint64_t pushed = 0;
  std::vector<float> block;
  for (int i = 0; i < kPushes; ++i) {
    block.resize(1 + (i * 37) % 300);  // up to three slots
    for (float& x : block) x = float(pushed++);
    ring.push(block.data(), block.size(), endOfSample(block.back()));
  }
  done.store(true, std::memory_order_release);
  consumer.join();
  EXPECT_EQ(got.size() + ring.lostSamples(), pushed);
  EXPECT_TRUE(std::is_sorted(got.begin(), got.end()));
  EXPECT_EQ(std::adjacent_find(got.begin(), got.end()), got.end());  // nothing twice
}

TEST_F(RenderedGuitar, TheDetectionThreadTakesTheSameNotesAtTheSameMoments) {
  render(kLead);
  play(40, 0.8);
  hush();
  play(45, 0.6);
  play(49, 0.6);  // over the ringing A2
  hush();
  play(76, 0.5);
  render(0.3);
  const auto endOf = [](std::size_t samplesSoFar) {
    return kRingStart + std::chrono::duration_cast<AudioNoteDetector::Clock::duration>(
                            std::chrono::duration<double>(double(samplesSoFar) / kRingRate));
  };
  // The same blocks, timed the same, processed in line and on the thread.
  std::vector<std::pair<int, AudioNoteDetector::Clock::time_point>> inLine, onThread;
  AudioNoteDetector direct(BuiltinSynth::kSampleRate, [&](const PlayedNote& note) {
    inLine.emplace_back(note.midi, note.when);
  });
  for (std::size_t at = 0; at < stream_.size(); at += 256) {
    const std::size_t n = std::min<std::size_t>(256, stream_.size() - at);
    direct.process(stream_.data() + at, n, endOf(at + n));
  }

  const auto producer = std::this_thread::get_id();
  std::atomic<bool> elsewhere{true};
  std::atomic<std::size_t> processed{0};
  AudioNoteDetector detector(BuiltinSynth::kSampleRate, [&](const PlayedNote& note) {
    onThread.emplace_back(note.midi, note.when);
  });
  DetectionThread thread(
      BuiltinSynth::kSampleRate, 256,
      [&](const float* s, std::size_t n, DetectionThread::Clock::time_point end) {
        if (std::this_thread::get_id() == producer) elsewhere = false;
        detector.process(s, n, end);
        ++processed;
      });
  std::size_t pushed = 0;
  for (std::size_t at = 0; at < stream_.size(); at += 256) {
    // Never so far ahead that the ring fills, however slow this build is.
    while (pushed - processed.load() > 100) std::this_thread::sleep_for(1ms);
    const std::size_t n = std::min<std::size_t>(256, stream_.size() - at);
    thread.push(stream_.data() + at, n, endOf(at + n));
    ++pushed;
  }
  thread.stop();
  EXPECT_EQ(processed.load(), pushed);
  EXPECT_EQ(thread.lostBlocks(), 0u);
  EXPECT_TRUE(elsewhere.load());
  std::vector<int> notes;
  for (const auto& taken : inLine) notes.push_back(taken.first);
  EXPECT_EQ(notes, (std::vector<int>{40, 45, 49, 76}));
  EXPECT_EQ(onThread, inLine);
}

TEST(DetectionThreadBacklog, BlocksPastAFullRingAreCountedAndTheRestArriveInOrder) {
  std::atomic<bool> held{true};
  std::vector<float> got;
  DetectionThread thread(kRingRate, 256,
                         [&](const float* s, std::size_t n, DetectionThread::Clock::time_point) {
                           // The first block holds the thread, as a long stall would.
                           while (held.load()) std::this_thread::sleep_for(1ms);
                           got.push_back(s[0]);
                           EXPECT_EQ(n, 256u);
                         });
  // More than the backlog, pushed while the thread is stalled.
  const int pushes = int(DetectionThread::kBacklog.count() * kRingRate / 1000 / 256) + 100;
  std::vector<float> block(256);
  for (int i = 0; i < pushes; ++i) {
    std::fill(block.begin(), block.end(), float(i));
    thread.push(block.data(), block.size(), endOfSample(i * 256.0 + 255));
  }
  held = false;
  thread.stop();
  EXPECT_GE(thread.lostBlocks(), 50u);
  EXPECT_EQ(got.size() + thread.lostBlocks(), std::size_t(pushes));
  // The blocks kept are the first ones, in order.
  for (std::size_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i], float(i));
}

struct MessageCase {
  std::vector<std::uint8_t> bytes;
  int strings;  // per string with that many; 0: not per string
  std::optional<int> midi;
  std::optional<int> string;
};
class MidiMessages : public ::testing::TestWithParam<MessageCase> {};

TEST_P(MidiMessages, NoteOnsBecomePlayedNotes) {
  const MessageCase& c = GetParam();
  const auto note = playedNoteOfMessage(c.bytes.data(), c.bytes.size(), c.strings, {});
  ASSERT_EQ(note.has_value(), c.midi.has_value());
  if (!note) return;
  EXPECT_EQ(note->midi, *c.midi);
  EXPECT_EQ(note->string, c.string);
  EXPECT_EQ(note->source, PlayedNote::Source::Midi);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MidiMessages,
    ::testing::Values(
        MessageCase{{0x90, 64, 100}, 0, 64, std::nullopt},
        MessageCase{{0x90, 64, 0}, 0, std::nullopt, std::nullopt},  // a note-off
        MessageCase{{0x80, 64, 100}, 0, std::nullopt, std::nullopt},
        MessageCase{{0xB0, 64, 100}, 0, std::nullopt, std::nullopt},
        MessageCase{{0x90, 64}, 0, std::nullopt, std::nullopt},  // cut short
        MessageCase{{0x90, 64, 100}, 6, 64, 0},                  // channel 1: high E
        MessageCase{{0x95, 40, 100}, 6, 40, 5},                  // channel 6: low E
        MessageCase{{0x96, 40, 100}, 6, 40, std::nullopt},       // channel 7
        MessageCase{{0x95, 40, 100}, 0, 40, std::nullopt},
        // A bass: channels 1 to 4 its G, D, A and E strings, 5 none.
        MessageCase{{0x90, 55, 100}, 4, 55, 0}, MessageCase{{0x93, 28, 100}, 4, 28, 3},
        MessageCase{{0x94, 28, 100}, 4, 28, std::nullopt},
        // A 7-string: channel 7 its low B.
        MessageCase{{0x96, 35, 100}, 7, 35, 6}, MessageCase{{0x97, 35, 100}, 7, 35, std::nullopt},
        // An 8-string: channel 8 its low F#, 9 none.
        MessageCase{{0x97, 30, 100}, 8, 30, 7}, MessageCase{{0x98, 30, 100}, 8, 30, std::nullopt}));

// ---- over a JACK server ----

using testing::kSlowStateLimit;
using testing::waitUntil;

// A jackd with its dummy backend for each test, this process pointed at it,
// and a client of the test's own that plays MIDI and audio into it.
class OverJack : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::qtApp();
    sound_log::install();
    server_.emplace("listen");
    ASSERT_TRUE(server_->failure().empty()) << server_->failure();
    ASSERT_TRUE(player_.open(10s));
  }
  void TearDown() override {
    player_.close();
    server_.reset();
  }

  std::string midiSource() const { return player_.midiSource(); }

  std::optional<testing::JackServer> server_;
  testing::JackPlayer player_;
};

TEST_F(OverJack, MidiNoteOnsArriveOnTheUiThreadWithTheirStringsInPerStringMode) {
  Listener listener;
  ASSERT_TRUE(listener.midiPorts().contains(QString::fromStdString(midiSource())));
  std::vector<PlayedNote> notes;
  std::vector<bool> onUiThread;
  QObject::connect(&listener, &Listener::notePlayed, [&](const PlayedNote& note) {
    notes.push_back(note);
    onUiThread.push_back(QThread::currentThread() == QCoreApplication::instance()->thread());
  });
  listener.setPerString(true);
  ASSERT_TRUE(listener.start(Listener::Mode::Midi, QString::fromStdString(midiSource())))
      << listener.errorText().toStdString();
  ASSERT_TRUE(waitUntil([&] { return player_.midiConnected(); }, kSlowStateLimit));
  const int missed = player_.xruns();
  const int sent = player_.sendMidiUntil({{0x90, 64, 100},  // channel 1, high E string
                                          {0x80, 64, 0},
                                          {0x94, 45, 80},   // channel 5: A string
                                          {0x90, 45, 0},    // a note-off as a note-on at velocity 0
                                          {0x99, 60, 80}},  // channel 10: no string
                                         [&] { return notes.size() >= 3; });
  ASSERT_GT(sent, 0) << notes.size() << " notes heard";
  // With a cycle missed, the messages may have come twice, in the same order
  // each time: all in one cycle, they are heard or lost together.
  if (sent == 1 && player_.xruns() == missed) EXPECT_EQ(notes.size(), 3u);
  ASSERT_EQ(notes.size() % 3, 0u);
  const std::vector<std::pair<int, std::optional<int>>> expected = {
      {64, 0}, {45, 4}, {60, std::nullopt}};
  for (std::size_t i = 0; i < notes.size(); ++i) {
    EXPECT_EQ(notes[i].midi, expected[i % 3].first) << i;
    EXPECT_EQ(notes[i].string, expected[i % 3].second) << i;
  }
  EXPECT_EQ(onUiThread, std::vector<bool>(notes.size(), true));
}

TEST_F(OverJack, ASourceThatVanishesIsReportedOnce) {
  Listener listener;
  std::vector<QString> lost;
  QObject::connect(&listener, &Listener::inputLost,
                   [&](const QString& text) { lost.push_back(text); });
  ASSERT_TRUE(listener.start(Listener::Mode::Midi, QString::fromStdString(midiSource())));
  player_.dropMidiPort();
  ASSERT_TRUE(waitUntil([&] { return !lost.empty(); }, 3s));
  waitUntil([] { return false; }, 300ms);
  ASSERT_EQ(lost.size(), 1u);
  EXPECT_TRUE(lost[0].contains(QString::fromStdString(midiSource()))) << lost[0].toStdString();
  EXPECT_EQ(listener.mode(), Listener::Mode::Off);
}

// A bare JACK client of the test, for names and connections the player
// does not make.
struct BareClient {
  explicit BareClient(const char* name) {
    client = jack_client_open(name, JackNoStartServer, nullptr);
    if (client != nullptr) jack_activate(client);
  }
  ~BareClient() {
    if (client != nullptr) jack_client_close(client);
  }
  // Every MIDI port of the given direction whose name matches `pattern`.
  std::vector<std::string> ports(const char* pattern, unsigned long flags) const {
    std::vector<std::string> names;
    if (const char** found = jack_get_ports(client, pattern, JACK_DEFAULT_MIDI_TYPE, flags)) {
      for (const char** p = found; *p != nullptr; ++p) names.emplace_back(*p);
      jack_free(found);
    }
    return names;
  }
  jack_client_t* client = nullptr;
};

// The program's output looped back into its own input, as a patchbay link
// would: its ports are not offered whatever JACK called its clients, and a
// note it plays is no answer, while a player's notes still are.
TEST_F(OverJack, TheProgramsOwnPortsAreNotOfferedAndItsOwnNotesAreNoAnswers) {
  // Holding the name the program asks for, so that JACK renames its clients.
  BareClient squatter("Fretlark");
  ASSERT_NE(squatter.client, nullptr);
  ASSERT_STREQ(jack_get_client_name(squatter.client), "Fretlark");

  Listener listener;
  std::vector<PlayedNote> notes;
  QObject::connect(&listener, &Listener::notePlayed,
                   [&](const PlayedNote& note) { notes.push_back(note); });
  ASSERT_TRUE(listener.start(Listener::Mode::Midi, QString::fromStdString(midiSource())));
  const std::vector<std::string> inputs =
      squatter.ports("^Fretlark-[0-9]+:MIDI in$", JackPortIsInput);
  ASSERT_EQ(inputs.size(), 1u);

  JackMidiOutput sound;
  ASSERT_EQ(sound.open(inputs[0]), kMidiOk) << sound.errorDetail();
  const std::vector<std::string> outputs =
      squatter.ports("^Fretlark-[0-9]+:MIDI out$", JackPortIsOutput);
  ASSERT_EQ(outputs.size(), 1u);
  const QStringList listed = listener.midiPorts();
  EXPECT_TRUE(listed.contains(QString::fromStdString(midiSource())));
  EXPECT_FALSE(listed.contains(QString::fromStdString(outputs[0]))) << outputs[0];
  const std::vector<std::string> destinations = sound.inputs();
  EXPECT_EQ(std::find(destinations.begin(), destinations.end(), inputs[0]), destinations.end());
  // Nor is an own port opened by name, as a choice an older version stored.
  Listener other;
  EXPECT_FALSE(other.start(Listener::Mode::Midi, QString::fromStdString(outputs[0])));
  EXPECT_TRUE(other.errorText().contains(QStringLiteral("own output")))
      << other.errorText().toStdString();

  std::this_thread::sleep_for(50ms);
  const auto play = [&](std::uint8_t midi) {
    const std::uint8_t on[] = {0x90, midi, 27};
    ASSERT_EQ(sound.send(on, 3), kMidiOk);
  };
  listener.ownNoteStarted(60, 0, 27);
  play(60);
  play(62);  // not the program's note: the loop carries it, after the 60
  ASSERT_TRUE(waitUntil([&] { return !notes.empty(); }, 3s));
  waitUntil([] { return false; }, 100ms);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].midi, 62);

  // A player's notes are answers, the program's pitch at once included: no
  // guitar plays it with the program's very note-on.
  listener.ownNoteStarted(60, 0, 27);
  player_.sendMidi({0x90, 60, 90});
  player_.sendMidi({0x91, 60, 27});
  ASSERT_TRUE(waitUntil([&] { return notes.size() == 3; }, 3s));
  EXPECT_EQ(notes[1].midi, 60);
  EXPECT_EQ(notes[1].velocity, 90);
  EXPECT_EQ(notes[2].channel, 1);
}

TEST_F(OverJack, AConnectionRemovedInAPatchbayIsToldOnceAndListeningGoesOff) {
  Listener listener;
  std::vector<QString> lost;
  QObject::connect(&listener, &Listener::inputLost,
                   [&](const QString& text) { lost.push_back(text); });
  ASSERT_TRUE(listener.start(Listener::Mode::Midi, QString::fromStdString(midiSource())));
  BareClient patchbay("patchbay");
  const std::vector<std::string> inputs =
      patchbay.ports("^Fretlark[-0-9]*:MIDI in$", JackPortIsInput);
  ASSERT_EQ(inputs.size(), 1u);
  waitUntil([] { return false; }, 200ms);
  EXPECT_TRUE(lost.empty());
  ASSERT_EQ(jack_disconnect(patchbay.client, midiSource().c_str(), inputs[0].c_str()), 0);
  ASSERT_TRUE(waitUntil([&] { return !lost.empty(); }, 3s));
  waitUntil([] { return false; }, 300ms);
  ASSERT_EQ(lost.size(), 1u);
  EXPECT_TRUE(lost[0].contains(QStringLiteral("disconnected"))) << lost[0].toStdString();
  EXPECT_EQ(listener.mode(), Listener::Mode::Off);
}

// Port names as a MIDI system may give them: each is listed, kept in the
// settings file, read back and opened by the name read back.
TEST_F(OverJack, OddPortNamesAreListedKeptAndOpenedAgain) {
  const std::string oddNames[] = {
      std::string(200, 'k'),  // past the 126 characters of a settings value
      "keys\nsecond line",    // a line break
      "\xe2\x80\xae"
      "syek",            // a right-to-left override
      "caf\xe9 \xff",    // not UTF-8
      "  spaced  %41 ",  // spaces at both ends, a percent sign
  };
  BareClient instrument("odd");
  ASSERT_NE(instrument.client, nullptr);
  const std::string client = jack_get_client_name(instrument.client);
  const QString file = QString::fromStdString(::testing::TempDir()) + "/odd-ports.ini";
  QFile::remove(file);
  Settings settings(file);
  Listener listener;
  for (const std::string& odd : oddNames) {
    SCOPED_TRACE(QByteArray::fromStdString(odd).toHex().constData());
    jack_port_t* port = jack_port_register(instrument.client, odd.c_str(), JACK_DEFAULT_MIDI_TYPE,
                                           JackPortIsOutput, 0);
    ASSERT_NE(port, nullptr);
    const std::string full = jack_port_name(port);
    EXPECT_EQ(full, client + ":" + odd);
    const QString listed = textOfBytes(QByteArray::fromStdString(full));
    EXPECT_TRUE(listener.midiPorts().contains(listed));
    ASSERT_TRUE(settings.write(keys::ListenMidiPort, listed));
    const QString back = Settings(file).read(keys::ListenMidiPort);
    EXPECT_EQ(back, listed);
    EXPECT_TRUE(listener.start(Listener::Mode::Midi, back)) << listener.errorText().toStdString();
    listener.stop();
    jack_port_unregister(instrument.client, port);
  }
}

class ServerStops : public OverJack, public ::testing::WithParamInterface<Listener::Mode> {};

TEST_P(ServerStops, TheInputIsReportedGoneOnceWithoutACrash) {
  Listener listener;
  std::vector<QString> lost;
  QObject::connect(&listener, &Listener::inputLost,
                   [&](const QString& text) { lost.push_back(text); });
  const bool midi = GetParam() == Listener::Mode::Midi;
  const QString device =
      midi ? QString::fromStdString(midiSource()) : QStringLiteral("JACK: system");
  ASSERT_TRUE(listener.start(GetParam(), device)) << listener.errorText().toStdString();
  player_.close();
  server_->stop();
  ASSERT_TRUE(waitUntil([&] { return !lost.empty(); }, 5s));
  waitUntil([] { return false; }, 300ms);
  EXPECT_EQ(lost.size(), 1u);
  EXPECT_EQ(listener.mode(), Listener::Mode::Off);
  // Listing afterwards finds nothing and harms nothing.
  EXPECT_TRUE(listener.midiPorts().filter(QStringLiteral(":keys")).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Inputs, ServerStops,
                         ::testing::Values(Listener::Mode::Midi, Listener::Mode::Microphone));

TEST_F(OverJack, ANotePlayedIntoTheCapturePortIsHeard) {
  Listener listener;
  ASSERT_TRUE(listener.microphones().contains(QStringLiteral("JACK: system")));
  std::vector<int> heard;
  QObject::connect(&listener, &Listener::notePlayed,
                   [&](const PlayedNote& note) { heard.push_back(note.midi); });
  float loudest = 0;
  QObject::connect(&listener, &Listener::checked,
                   [&] { loudest = std::max(loudest, listener.level().peak); });
  ASSERT_TRUE(listener.start(Listener::Mode::Microphone, QStringLiteral("JACK: system")))
      << listener.errorText().toStdString();
  // The capture port is ours to feed: take it off the silent system capture.
  ASSERT_TRUE(player_.feedCapture("Fretlark"));

  std::vector<float> d3 = testing::guitarNote(50, 1.0);
  ASSERT_FALSE(d3.empty()) << "the synthesizer did not render";
  player_.playAudio(std::move(d3));
  ASSERT_TRUE(waitUntil([&] { return !heard.empty(); }, 3s));
  waitUntil([] { return false; }, 1200ms);
  // A cycle the loaded machine misses is a click in the sound, which may
  // count as another attack of the same note; never as another note.
  EXPECT_EQ(heard.front(), 50);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), 50), long(heard.size()));
  EXPECT_GT(loudest, 0.01f);
  // The room's floor was measured: the dummy server's silence, far under the note.
  ASSERT_TRUE(listener.noiseFloorDb().has_value());
  EXPECT_LT(*listener.noiseFloorDb(), -60.f);

  // What it heard saves as a WAV file at the input's rate, the note in it,
  // and fretlark-listen's reader reads it back.
  const std::string saved = (std::filesystem::path(::testing::TempDir()) / "heard.wav").string();
  QString error;
  ASSERT_TRUE(listener.saveRecent(QString::fromStdString(saved), error)) << error.toStdString();
  WavReader reader;
  ASSERT_TRUE(reader.open(saved)) << reader.error();
  EXPECT_EQ(reader.sampleRate(), 48000u);
  // What was heard since listening began, up to the last 15 seconds: here
  // the second of the note and a little.
  EXPECT_GE(reader.frames(), 48000u);
  EXPECT_LE(reader.frames(), 48000u * Listener::kRecentSeconds);
  std::vector<float> samples(reader.frames());
  reader.read(samples.data(), samples.size());
  float peak = 0;
  for (float x : samples) peak = std::max(peak, std::abs(x));
  EXPECT_GT(peak, 0.01f);
}

}  // namespace
}  // namespace fretlark
