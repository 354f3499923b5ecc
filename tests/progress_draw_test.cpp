/*
 * These tests cover the weak-spot draw and its setting. weakSpotWeight turns a note's answer
 * count, right answers and median time into a weight, and weightedStaffEntry maps a random number
 * and the last entry onto entries 1 to 21 without repeating the last. The WeakSpots setting is 0
 * with no file and reads as 1 only for the value 1 among the cases tried.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <random>

#include "core/progress/weighted_draw.h"
#include "core/settings/settings.h"

namespace fretlark {
namespace {

NoteStats stats(int answers, int right, int medianMs) {
  // The fields are, in order, the number of answers, the number of right answers, and the median
  // time in milliseconds.
  return {answers, right, medianMs};
}

// The classic draw: a uniform pick of 1..21, drawn again while it repeats the last.
int classicDraw(std::mt19937_64& gen, int last) {
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  for (;;) {
    // A value u in [0, 1) maps onto 1 to 21; for example, 0.5 gives floor(11.5) = 11.
    const int entry = static_cast<int>(std::floor(uniform(gen) * 21 + 1));
    if (entry != last) return entry;
  }
}

TEST(WeakSpotDraw, AWronglyAnsweredNoteComesUpClearlyMoreOftenAndEveryNoteStillAppears) {
  // Index 0 is left unused so that entries 1 to 21 index the array directly.
  std::array<NoteStats, 22> known{};
  for (int entry = 1; entry <= 21; ++entry) known[entry] = stats(10, 10, 1000);
  known[7] = stats(10, 2, 4000);   // mostly wrong, and slow
  known[15] = stats(10, 9, 5500);  // right, but slow

  constexpr int kDraws = 21000;
  std::array<int, 22> weighted{}, classic{};
  // Both generators start from the same seed, so the uniform baseline is the same on every run.
  std::mt19937_64 gen(20261213), classicGen(20261213);
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  int last = 0, classicLast = 0, repeats = 0;
  for (int i = 0; i < kDraws; ++i) {
    const int entry = weightedStaffEntry(known, uniform(gen), last);
    ASSERT_GE(entry, 1);
    ASSERT_LE(entry, 21);
    repeats += entry == last;
    ++weighted[entry];
    last = entry;
    classicLast = classicDraw(classicGen, classicLast);
    ++classic[classicLast];
  }
  EXPECT_EQ(repeats, 0) << "never the same note twice in a row";
  // With 21000 draws, the classic draw gives each note about 1000, so note 7 must exceed about
  // 3000.
  EXPECT_GT(weighted[7], 3 * classic[7]) << weighted[7] << " against " << classic[7];
  EXPECT_GT(weighted[15], weighted[1]) << "slow answers count too";
  for (int entry = 1; entry <= 21; ++entry) {
    SCOPED_TRACE(entry);
    // The floor: a note known perfectly still gets a fair share of a uniform draw's.
    EXPECT_GT(weighted[entry], classic[entry] / 4);
  }
}

TEST(WeakSpotDraw, WeightsRiseFromKnownToNeverRightWithUnseenNotesInTheMiddle) {
  struct Case {
    const char* name;
    NoteStats stats;
    double weight;
  };
  const Case cases[] = {
      {"all right and quick", stats(20, 20, 900), 1.0},
      {"all right at the slow end", stats(20, 20, kSlowAnswerMs), 3.0},
      {"half right, quick", stats(20, 10, 1000), 3.0},
      {"no answers yet", stats(0, 0, 0), 3.0},
      {"never right", stats(20, 0, 1000), 5.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(weakSpotWeight(c.stats), c.weight);
  }
}

TEST(WeakSpotDraw, TheEndsOfTheRandomRangeStayOnNotesThatMayComeUp) {
  const std::array<NoteStats, 22> none{};
  struct Case {
    double r;
    int last;
    int expected;
  };
  // An r of 0 gives the first entry that may come up and an r near 1 gives the last. An r of 1.0
  // or -0.5 lands on an end rather than outside 1 to 21.
  for (const Case& c : {Case{0.0, 0, 1}, Case{0.0, 1, 2}, Case{0.9999999, 0, 21},
                        Case{0.9999999, 21, 20}, Case{1.0, 21, 20}, Case{-0.5, 0, 1}})
    EXPECT_EQ(weightedStaffEntry(none, c.r, c.last), c.expected) << c.r << " last " << c.last;
}

TEST(WeakSpotDraw, TheOptionIsOffUntilChosen) {
  QTemporaryDir dir;
  const QString file = dir.path() + "/Setup.ini";
  EXPECT_EQ(Settings(file).read(keys::WeakSpots), 0) << "no file";
  for (const auto& [text, value] :
       {std::pair{"WeakSpots=1", 1}, {"weakspots=0", 0}, {"WeakSpots=2", 0}, {"WeakSpots=on", 0}}) {
    QFile out(file);
    // Truncating makes each case the only content of the file.
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(QByteArray("[TonewellSetup]\n") + text + "\n");
    out.close();
    EXPECT_EQ(Settings(file).read(keys::WeakSpots), value) << text;
  }
  ASSERT_TRUE(Settings(file).write(keys::WeakSpots, 1));
  EXPECT_EQ(Settings(file).read(keys::WeakSpots), 1);
}

}  // namespace
}  // namespace fretlark
