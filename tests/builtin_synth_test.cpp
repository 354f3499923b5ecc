// The built-in synthesizer rendered offline: how loud the program's note is,
// how each way of ending it ends it, and which SoundFont it takes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/sound/backends/builtin_synth.h"
#include "core/sound/midi_backend.h"
#include "support/sound_basics.h"

namespace fretlark {
namespace {

using testing::dbfs;
using testing::kAudible;

// One block holds the sample rate divided by 1000, so each render call covers a millisecond; the
// integer division drops any remainder.
constexpr int kBlock = BuiltinSynth::kSampleRate / 1000;  // 1 ms

struct Level {
  float peak = 0;
  double rms = 0;
};

// Renders `ms` milliseconds and measures them.
Level renderMs(BuiltinSynth& synth, int ms) {
  // The peak is the largest absolute sample over both channels. The RMS is taken over every sample
  // of both channels, and max(ms, 1) keeps a zero-length render from dividing by zero, giving 0
  // instead.
  std::vector<float> left(kBlock), right(kBlock);
  Level level;
  double sum = 0;
  for (int i = 0; i < ms; ++i) {
    EXPECT_EQ(synth.render(kBlock, left.data(), right.data()), kMidiOk);
    for (int k = 0; k < kBlock; ++k) {
      level.peak = std::max({level.peak, std::fabs(left[k]), std::fabs(right[k])});
      sum += double(left[k]) * left[k] + double(right[k]) * right[k];
    }
  }
  level.rms = std::sqrt(sum / (2.0 * kBlock * std::max(ms, 1)));
  return level;
}

// Bank 0, nylon-string guitar, then middle C at velocity 27 (what the program plays).
void playQuietGuitarNote(BuiltinSynth& synth) {
  // Bank select (controller 0) is sent first, then program change 24, the zero-based General MIDI
  // number for nylon-string guitar.
  EXPECT_EQ(synth.send(0xB0, 0, 0), kMidiOk);
  EXPECT_EQ(synth.send(0xC0, 24, 0), kMidiOk);
  EXPECT_EQ(synth.send(0x90, 60, 27), kMidiOk);
}

// The fonts are listed in order of preference; the fallback test below shows the first usable one
// being taken.
BuiltinSynth::Options offline(std::vector<std::string> soundFonts) {
  BuiltinSynth::Options options;
  options.mode = BuiltinSynth::Mode::Offline;
  options.soundFonts = std::move(soundFonts);
  return options;
}

class QuietNote : public ::testing::TestWithParam<std::string> {};

// A peak below 1.0 stays under full scale, so the note does not clip.
TEST_P(QuietNote, IsClearlyAudibleWithoutClipping) {
  BuiltinSynth synth(offline({GetParam()}));
  ASSERT_EQ(synth.open(), kMidiOk) << synth.errorDetail();
  EXPECT_EQ(synth.soundFont(), GetParam());
  playQuietGuitarNote(synth);
  const Level level = renderMs(synth, 500);
  EXPECT_GT(level.peak, kAudible) << "peak " << dbfs(level.peak) << " dBFS";
  EXPECT_LT(level.peak, 1.0f) << "peak " << dbfs(level.peak) << " dBFS";
}

// Test names may hold only letters, digits and underscores, so the file stem is stripped to
// alphanumerics; for example, FluidR3_GM.sf2 becomes FluidR3GM.
INSTANTIATE_TEST_SUITE_P(EachGeneralMidiSoundFont, QuietNote,
                         ::testing::ValuesIn(BuiltinSynth::defaultSoundFonts()),
                         [](const auto& info) {
                           std::string name = std::filesystem::path(info.param).stem().string();
                           std::erase_if(name, [](unsigned char c) { return !std::isalnum(c); });
                           return name;
                         });

// The three bytes are sent to the synth as they stand.
struct Release {
  const char* name;
  std::uint8_t status, data1, data2;
  bool stopsAtOnce;  // all sound off cuts the voice; the others let it ring out
};

class ReleasedNote : public ::testing::TestWithParam<Release> {};

TEST_P(ReleasedNote, FallsSilent) {
  const Release& release = GetParam();
  // The same note left sounding is the yardstick: a guitar fades by itself.
  BuiltinSynth held(offline(BuiltinSynth::defaultSoundFonts()));
  BuiltinSynth released(offline(BuiltinSynth::defaultSoundFonts()));
  ASSERT_EQ(held.open(), kMidiOk) << held.errorDetail();
  ASSERT_EQ(released.open(), kMidiOk) << released.errorDetail();
  playQuietGuitarNote(held);
  playQuietGuitarNote(released);
  renderMs(held, 300);
  const Level before = renderMs(released, 300);
  ASSERT_GT(before.peak, kAudible);

  // Two milliseconds are rendered before measuring, so the synth's reaction to the message falls
  // outside the 20 ms window.
  ASSERT_EQ(released.send(release.status, release.data1, release.data2), kMidiOk);
  renderMs(held, 2);
  renderMs(released, 2);
  const Level heldNext = renderMs(held, 20);
  const Level releasedNext = renderMs(released, 20);
  // All Sound Off must leave no voice and less than a fifth of the held level. The other messages
  // must keep more than a fifth at first, then fall below a tenth a second later with no voice
  // left.
  if (release.stopsAtOnce) {
    EXPECT_EQ(released.activeVoices(), 0);
    // What is left is the reverb's tail, far below the note.
    EXPECT_LT(releasedNext.rms, heldNext.rms / 5)
        << dbfs(releasedNext.rms) << " dBFS against " << dbfs(heldNext.rms) << " dBFS held";
  } else {
    // The note rings out through its release instead of stopping dead...
    EXPECT_GT(releasedNext.rms, heldNext.rms / 5)
        << dbfs(releasedNext.rms) << " dBFS against " << dbfs(heldNext.rms) << " dBFS held";
    // ...and has faded a second later.
    renderMs(held, 1000);
    renderMs(released, 1000);
    const Level heldLate = renderMs(held, 200);
    const Level releasedLate = renderMs(released, 200);
    EXPECT_LT(releasedLate.rms, heldLate.rms / 10)
        << dbfs(releasedLate.rms) << " dBFS against " << dbfs(heldLate.rms) << " dBFS held";
    EXPECT_EQ(released.activeVoices(), 0);
  }
}

// A note-on with velocity zero acts as a note-off; controllers 123 and 120 are All Notes Off and
// All Sound Off.
INSTANTIATE_TEST_SUITE_P(Messages, ReleasedNote,
                         ::testing::Values(Release{"NoteOff", 0x80, 60, 0, false},
                                           Release{"NoteOnVelocityZero", 0x90, 60, 0, false},
                                           Release{"AllNotesOff", 0xB0, 123, 0, false},
                                           Release{"AllSoundOff", 0xB0, 120, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// With reverb and chorus off, nothing should sound once the last voice ends, so silence is checked
// for an exact zero.
TEST(BuiltinSynthRelease, ANoteOffLeavesExactSilenceOnceTheReleaseIsOver) {
  // Without reverb and chorus nothing rings on after the last voice.
  BuiltinSynth::Options options = offline(BuiltinSynth::defaultSoundFonts());
  options.effects = false;
  BuiltinSynth synth(options);
  ASSERT_EQ(synth.open(), kMidiOk) << synth.errorDetail();
  playQuietGuitarNote(synth);
  ASSERT_GT(renderMs(synth, 300).peak, kAudible);

  ASSERT_EQ(synth.send(0x80, 60, 0), kMidiOk);
  EXPECT_GT(renderMs(synth, 5).peak, 0.0f) << "the note rings out through its release";
  // The count starts at 5 to include the milliseconds already rendered. The voices are then polled
  // in 10 ms steps, for up to 3000 ms.
  int releaseMs = 5;
  while (synth.activeVoices() > 0 && releaseMs < 3000) {
    renderMs(synth, 10);
    releaseMs += 10;
  }
  ASSERT_EQ(synth.activeVoices(), 0) << "still sounding " << releaseMs << " ms after the note-off";
  std::vector<float> left(kBlock), right(kBlock);
  for (int ms = 0; ms < 200; ++ms) {
    ASSERT_EQ(synth.render(kBlock, left.data(), right.data()), kMidiOk);
    for (int k = 0; k < kBlock; ++k) {
      ASSERT_EQ(left[k], 0.0f) << ms << " ms after the release (" << releaseMs << " ms)";
      ASSERT_EQ(right[k], 0.0f) << ms << " ms after the release (" << releaseMs << " ms)";
    }
  }
}

// The link's target is the usable fallback file, so the link differs from it only in a path ending
// in .sf3. Any link left behind is removed first because create_symlink fails on an existing path.
TEST(BuiltinSynthSoundFont, FallsBackAndNeverTakesACompressedOne) {
  const std::string fallback = BuiltinSynth::defaultSoundFonts().back();
  const auto compressed = std::filesystem::path(::testing::TempDir()) / "fretlark-gm.sf3";
  std::filesystem::remove(compressed);
  std::filesystem::create_symlink(fallback, compressed);

  BuiltinSynth first(offline({"/nonexistent/FluidR3_GM.sf2", compressed.string(), fallback}));
  ASSERT_EQ(first.open(), kMidiOk) << first.errorDetail();
  EXPECT_EQ(first.soundFont(), fallback);

  // With no usable font, open fails, the error detail names the compressed font, and later
  // messages are refused as not open.
  BuiltinSynth none(offline({"/nonexistent/FluidR3_GM.sf2", compressed.string()}));
  EXPECT_EQ(none.open(), kMidiNoSoundFont);
  EXPECT_FALSE(none.isOpen());
  EXPECT_NE(none.errorDetail().find("compressed"), std::string::npos) << none.errorDetail();
  EXPECT_EQ(none.send(0x90, 60, 27), kMidiNotOpen);
  std::filesystem::remove(compressed);
}

}  // namespace
}  // namespace fretlark
