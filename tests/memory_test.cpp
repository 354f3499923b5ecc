// The memory model: FSRS's formulas against values worked out by hand from
// the published formulas and default weights, the grades from answer times,
// the replay of a history, the scheduler's choices, the log loss and the fit.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>

#include "core/memory/fitting.h"
#include "core/memory/fsrs.h"
#include "core/memory/grade_bands.h"
#include "core/memory/log_loss.h"
#include "core/memory/memory_model.h"
#include "core/memory/scheduler.h"

namespace fretlark {
namespace {

constexpr std::int64_t kDay = 86'400'000;
constexpr std::int64_t kHour = 3'600'000;
// Midnight UTC, so that with DayClock{} a day's answers before 4 am belong to
// the day before.
constexpr std::int64_t kMidnight = 1'700'000'000'000LL / kDay * kDay;
constexpr std::int64_t kEvening = kMidnight + 18 * kHour;

// --- FSRS-6 with its default weights.

struct Review {
  Grade grade;
  int elapsedDays;  // ignored for the first
};

struct SequenceCase {
  const char* name;
  std::vector<Review> reviews;
  double stability;
  double difficulty;
};

void PrintTo(const SequenceCase& c, std::ostream* os) {
  *os << c.name;
}

class FsrsSequence : public ::testing::TestWithParam<SequenceCase> {};

// Worked out from the formulas with the published weights, in double precision.
INSTANTIATE_TEST_SUITE_P(
    HandComputed, FsrsSequence,
    ::testing::Values(
        SequenceCase{"first_again", {{Grade::Again, 0}}, 0.212, 6.4133},
        SequenceCase{"first_hard", {{Grade::Hard, 0}}, 1.2931, 5.1121707056},
        SequenceCase{"first_good", {{Grade::Good, 0}}, 2.3065, 2.1181039705},
        // D0(Easy) is below 1 and held there.
        SequenceCase{"first_easy", {{Grade::Easy, 0}}, 8.2956, 1.0},
        SequenceCase{"again_again_next_day",
                     {{Grade::Again, 0}, {Grade::Again, 1}},
                     0.1008857898,
                     8.8063044689},
        SequenceCase{
            "hard_hard_next_day", {{Grade::Hard, 0}, {Grade::Hard, 1}}, 3.2494117659, 6.7404595108},
        SequenceCase{
            "good_good_next_day", {{Grade::Good, 0}, {Grade::Good, 1}}, 7.3153007441, 2.1112142358},
        SequenceCase{
            "easy_easy_next_day", {{Grade::Easy, 0}, {Grade::Easy, 1}}, 18.0149445250, 1.0},
        SequenceCase{"good_then_again_same_day",
                     {{Grade::Good, 0}, {Grade::Again, 0}},
                     0.7750839829,
                     7.3945027413},
        SequenceCase{"again_then_good_twice_same_day",
                     {{Grade::Again, 0}, {Grade::Good, 0}, {Grade::Good, 0}},
                     0.2842063593,
                     6.3909413235},
        SequenceCase{"good_3_days_good_10_days",
                     {{Grade::Good, 0}, {Grade::Good, 3}, {Grade::Good, 10}},
                     47.4520337285,
                     2.1043313908},
        SequenceCase{"good_3_days_lapse_30_days",
                     {{Grade::Good, 0}, {Grade::Good, 3}, {Grade::Again, 30}},
                     1.9069499930,
                     7.3922381323},
        SequenceCase{"easy_then_hard_20_days",
                     {{Grade::Easy, 0}, {Grade::Hard, 20}},
                     41.4628925477,
                     4.0106089693}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(FsrsSequence, EndsInTheHandComputedState) {
  const Fsrs fsrs;
  const SequenceCase& c = GetParam();
  MemoryState s = fsrs.first(c.reviews.front().grade);
  for (std::size_t i = 1; i < c.reviews.size(); ++i)
    s = fsrs.next(s, c.reviews[i].elapsedDays, c.reviews[i].grade);
  EXPECT_NEAR(s.stability, c.stability, 1e-8);
  EXPECT_NEAR(s.difficulty, c.difficulty, 1e-8);
}

TEST(Fsrs, EachFormulaMatchesHandComputedValues) {
  const Fsrs fsrs;
  // The forgetting curve: 90 % after S days, fractions of a day allowed.
  const std::vector<std::array<double, 3>> curve{
      {0, 1, 1.0}, {1, 2, 0.9403442889}, {2, 3, 0.9253786324},      {3, 4, 0.9185229046},
      {4, 4, 0.9}, {5, 2, 0.8261358774}, {0.5, 0.212, 0.8313794434}};
  for (const auto& [t, s, r] : curve) EXPECT_NEAR(fsrs.recall(t, s), r, 1e-9) << t << " " << s;
  EXPECT_NEAR(fsrs.daysUntil(0.8, 10), 33.1595978623, 1e-8);
  EXPECT_NEAR(fsrs.daysUntil(0.9, 10), 10.0, 1e-9);

  // Difficulty from 5 after each grade: damped, then drawn towards D0(Easy).
  const std::array<double, 4> fromFive{8.3417623693, 6.6659953693, 4.9902283693, 3.3144613693};
  for (int g = 1; g <= 4; ++g)
    EXPECT_NEAR(fsrs.nextDifficulty(5, static_cast<Grade>(g)), fromFive[g - 1], 1e-9) << g;

  // Stability after a recall and after a lapse, from S = 5.
  EXPECT_NEAR(fsrs.stabilityAfterRecall({5, 2}, 0.8, Grade::Hard), 28.2265709591, 1e-8);
  EXPECT_NEAR(fsrs.stabilityAfterRecall({5, 3}, 0.7, Grade::Good), 58.6559910679, 1e-8);
  EXPECT_NEAR(fsrs.stabilityAfterRecall({5, 4}, 0.6, Grade::Easy), 127.2266925026, 1e-8);
  EXPECT_NEAR(fsrs.stabilityAfterLapse({5, 1}, 0.9), 1.0525396081, 1e-9);
  EXPECT_NEAR(fsrs.stabilityAfterLapse({5, 4}, 0.6), 1.5849889639, 1e-9);

  // The same day: Good never lowers stability, whatever the formula gives.
  const std::array<double, 4> sameDay{0.7750839829, 1.3333787168, 2.3065, 3.9460540680};
  for (int g = 1; g <= 4; ++g)
    EXPECT_NEAR(fsrs.sameDayStability(2.3065, static_cast<Grade>(g)), sameDay[g - 1], 1e-9) << g;
}

TEST(Fsrs, BadNumbersGiveSaneStates) {
  // A weight that is not a number: the defaults instead.
  FsrsParameters broken = FsrsParameters::defaults();
  broken.w[8] = std::nan("");
  EXPECT_EQ(Fsrs(broken).parameters().w, FsrsParameters::defaults().w);
  // Weights out of range are held at the nearest bound.
  FsrsParameters wild = FsrsParameters::defaults();
  wild.w[20] = 5;
  wild.w[0] = -1;
  EXPECT_DOUBLE_EQ(Fsrs(wild).parameters().w[20], 0.8);
  EXPECT_DOUBLE_EQ(Fsrs(wild).parameters().w[0], 0.001);

  const Fsrs fsrs;
  // A state read back damaged: the next one is finite and in range.
  for (const MemoryState bad : {MemoryState{std::nan(""), std::nan("")}, MemoryState{0, 0},
                                MemoryState{-3, 40}, MemoryState{1e300, -1e300}}) {
    for (int g = 1; g <= 4; ++g) {
      for (int days : {0, 1, 400}) {
        const MemoryState s = fsrs.next(bad, days, static_cast<Grade>(g));
        EXPECT_TRUE(s.stability >= Fsrs::kMinStability && s.stability <= Fsrs::kMaxStability);
        EXPECT_TRUE(s.difficulty >= 1 && s.difficulty <= 10);
      }
    }
  }
  // Time running backwards is no time at all.
  EXPECT_DOUBLE_EQ(fsrs.recall(-2, 3), 1.0);
}

// --- Grades from the answers' times.

TEST(GradeBands, FixedBandsUntilAStudyHasEnoughRightAnswers) {
  GradeBands bands;
  struct Case {
    bool right;
    int ms;
    Grade grade;
  };
  for (const Case& c :
       {Case{false, 200, Grade::Again}, Case{false, 9000, Grade::Again}, Case{true, 0, Grade::Easy},
        Case{true, 1500, Grade::Easy}, Case{true, 1501, Grade::Good}, Case{true, 5999, Grade::Good},
        Case{true, 6000, Grade::Hard}, Case{true, 120000, Grade::Hard}})
    EXPECT_EQ(bands.grade(0, c.right, c.ms), c.grade) << c.right << " " << c.ms;

  // 19 right answers are not yet enough; wrong ones never count.
  for (int i = 0; i < 19; ++i) bands.add(1, true, 4000);
  for (int i = 0; i < 50; ++i) bands.add(1, false, 100);
  EXPECT_EQ(bands.bands(1).quickMs, 1500);
  bands.add(1, true, 4000);
  EXPECT_EQ(bands.bands(1).quickMs, 2000);
  EXPECT_EQ(bands.bands(1).slowMs, 8000);
  EXPECT_EQ(bands.grade(1, true, 2000), Grade::Easy);
  EXPECT_EQ(bands.grade(1, true, 7000), Grade::Good);
  // Each study keeps its own pace.
  EXPECT_EQ(bands.bands(0).slowMs, 6000);
}

TEST(GradeBands, UsualTimeFollowsTheLatestAnswers) {
  GradeBands bands;
  for (int i = 0; i < GradeBands::kWindow; ++i) bands.add(0, true, 1000);
  for (int i = 0; i < GradeBands::kWindow / 2 + 1; ++i) bands.add(0, true, 3000);
  // The player got slower: the newer half decides.
  EXPECT_EQ(bands.bands(0).slowMs, 6000);
  // An even count takes the mean of the middle two, rounded up.
  GradeBands even;
  for (int i = 0; i < 10; ++i) even.add(0, true, 1000);
  for (int i = 0; i < 10; ++i) even.add(0, true, 1003);
  EXPECT_EQ(even.bands(0).quickMs, 1002 / 2);
  // A right answer after minutes away pulls the median no further than a minute.
  GradeBands away;
  for (int i = 0; i < 11; ++i) away.add(0, true, 600000);
  for (int i = 0; i < 10; ++i) away.add(0, true, 1000);
  EXPECT_EQ(away.bands(0).slowMs, 120000);
}

// --- The model of every item, answer by answer.

RecordedAnswer answer(ItemKey item, std::int64_t atMs, bool right, int ms = 3000, int study = 0) {
  return {item, atMs, right, ms, study};
}

TEST(MemoryModel, DaysTurnAtTheRolloverHourOfLocalTime) {
  const DayClock utc{};
  EXPECT_EQ(utc.dayOf(kMidnight + 4 * kHour) - utc.dayOf(kMidnight + 4 * kHour - 1), 1);
  EXPECT_EQ(utc.dayOf(kMidnight + 23 * kHour), utc.dayOf(kMidnight + 27 * kHour - 1));
  // Two hours east of UTC, local 4 am is 2 am UTC.
  const DayClock east{120, 4};
  EXPECT_EQ(east.dayOf(kMidnight + 2 * kHour) - east.dayOf(kMidnight + 2 * kHour - 1), 1);
  // Before 1970 the days still run forwards.
  EXPECT_EQ(utc.dayOf(-kDay + 4 * kHour) - utc.dayOf(-kDay + 4 * kHour - 1), 1);
}

TEST(MemoryModel, FollowsTheFormulasAcrossDaysAndSessions) {
  const Fsrs fsrs;
  const ItemKey e = positionItem(0, 5, 0);
  MemoryModel model;
  EXPECT_EQ(model.recall(e, kEvening), std::nullopt);
  EXPECT_EQ(model.add(answer(e, kEvening, true, 3000)), Grade::Good);
  // Past midnight is still the evening's day: the same-day rule.
  EXPECT_EQ(model.add(answer(e, kEvening + 7 * kHour, true, 1000)), Grade::Easy);
  MemoryState expected = fsrs.next(fsrs.first(Grade::Good), 0, Grade::Easy);
  EXPECT_EQ(model.find(e)->state, expected);
  // The next evening is a day later.
  model.add(answer(e, kEvening + kDay, false));
  expected = fsrs.next(expected, 1, Grade::Again);
  const ItemMemory& m = *model.find(e);
  EXPECT_EQ(m.state, expected);
  EXPECT_EQ(m.reviews, 3);
  EXPECT_EQ(m.lapses, 1);
  EXPECT_EQ(m.lastReviewMs, kEvening + kDay);
  EXPECT_DOUBLE_EQ(*model.recall(e, kEvening + kDay + kDay / 2),
                   fsrs.recall(0.5, expected.stability));

  // An answer that claims to come earlier counts as the same day and does
  // not move the item's clock back.
  model.add(answer(e, kEvening, true, 3000));
  EXPECT_EQ(model.find(e)->state, fsrs.next(expected, 0, Grade::Good));
  EXPECT_EQ(model.find(e)->lastReviewMs, kEvening + kDay);
}

TEST(MemoryModel, ReplayPutsAHistoryInTimeOrderAndGradesByStudy) {
  std::mt19937_64 gen(7);
  std::vector<RecordedAnswer> history;
  for (int n = 0; n < 400; ++n) {
    const ItemKey item = n % 3 ? positionItem(0, n % 6, n % 13) : staffNoteItem(1 + n % 21);
    history.push_back(answer(item, kEvening + n * 11 * kHour / 7, gen() % 4 != 0,
                             static_cast<int>(500 + gen() % 7000), n % 3 ? 1 : 0));
  }
  MemoryModel oneByOne;
  for (const RecordedAnswer& a : history) oneByOne.add(a);
  std::shuffle(history.begin(), history.end(), gen);
  const MemoryModel replayed = MemoryModel::replay(history);

  EXPECT_EQ(replayed.answers(), 400);
  EXPECT_EQ(replayed.items(), oneByOne.items());
  for (const RecordedAnswer& a : history) {
    EXPECT_EQ(replayed.find(a.item)->state, oneByOne.find(a.item)->state);
    EXPECT_EQ(replayed.find(a.item)->lastReviewMs, oneByOne.find(a.item)->lastReviewMs);
  }
  EXPECT_EQ(replayed.bands().bands(0).slowMs, oneByOne.bands().bands(0).slowMs);
}

// --- The scheduler.

// A model whose items were last answered right at the given times, each once.
MemoryModel answeredAt(const std::vector<std::pair<ItemKey, std::int64_t>>& items) {
  MemoryModel model;
  for (const auto& [item, at] : items) model.add(answer(item, at, true));
  return model;
}

TEST(Scheduler, AsksTheItemMostLikelyForgottenButNeverTheLastTwiceInARow) {
  const ItemKey a = staffNoteItem(1), b = staffNoteItem(2), c = staffNoteItem(3);
  // a is the oldest, then b, then c.
  const MemoryModel model =
      answeredAt({{a, kEvening - 5 * kDay}, {b, kEvening - 2 * kDay}, {c, kEvening - kDay}});
  const std::vector<ItemKey> scope{c, b, a};
  const Scheduler exact(SchedulerOptions{.jitter = 0});
  for (double r : {0.0, 0.3, 0.99}) {
    EXPECT_EQ(exact.next(scope, model, kEvening, std::nullopt, r), a);
    EXPECT_EQ(exact.next(scope, model, kEvening, a, r), b);
  }
  // A scope of one asks it again; an empty one asks nothing.
  EXPECT_EQ(exact.next(std::vector<ItemKey>{a}, model, kEvening, a, 0.5), a);
  EXPECT_EQ(exact.next({}, model, kEvening, std::nullopt, 0.5), std::nullopt);
  // Outside the scope nothing is asked, however weak.
  EXPECT_EQ(exact.next(std::vector<ItemKey>{b, c}, model, kEvening, std::nullopt, 0.5), b);
}

TEST(Scheduler, NearlyEqualItemsAreATossUpButAWeakerOneAlwaysWins) {
  const ItemKey a = staffNoteItem(1), b = staffNoteItem(2), weak = staffNoteItem(3);
  // a and b alike; `weak` answered long before.
  const MemoryModel model =
      answeredAt({{weak, kEvening - 30 * kDay}, {a, kEvening - kDay}, {b, kEvening - kDay}});
  const Scheduler scheduler;
  std::map<std::uint64_t, int> asked;
  for (int n = 0; n < 200; ++n) {
    const double r = n / 200.0;
    ++asked[scheduler.next(std::vector<ItemKey>{a, b}, model, kEvening, std::nullopt, r)->value];
    EXPECT_EQ(scheduler.next(std::vector<ItemKey>{a, b, weak}, model, kEvening, std::nullopt, r),
              weak);
    // The same draw, the same item.
    EXPECT_EQ(scheduler.next(std::vector<ItemKey>{a, b}, model, kEvening, std::nullopt, r),
              scheduler.next(std::vector<ItemKey>{a, b}, model, kEvening, std::nullopt, r));
  }
  EXPECT_GT(asked[a.value], 40);
  EXPECT_GT(asked[b.value], 40);
}

TEST(Scheduler, BringsInNewItemsAFewAtATimeWhenNothingIsDue) {
  const ItemKey seen1 = positionItem(0, 0, 1), seen2 = positionItem(0, 0, 2);
  std::vector<ItemKey> fresh;
  for (int fret = 3; fret <= 12; ++fret) fresh.push_back(positionItem(0, 0, fret));
  std::vector<ItemKey> scope{seen1, seen2};
  scope.insert(scope.end(), fresh.begin(), fresh.end());
  const Scheduler scheduler;  // 3 answers between new items, each of the first 3 not answered
  const auto isNewIn = [](const MemoryModel& m, std::optional<ItemKey> k) {
    return k && !m.find(*k);
  };

  // Nothing answered yet: new items straight away.
  const MemoryModel none;
  EXPECT_TRUE(isNewIn(none, scheduler.next(scope, none, kEvening, std::nullopt, 0.5)));

  // Two items just answered, then two answers more: not yet.
  MemoryModel model = answeredAt({{seen1, kEvening}, {seen2, kEvening + 10000}});
  const std::int64_t now = kEvening + 60000;
  model.add(answer(seen1, now, true));
  model.add(answer(seen2, now + 10000, true));
  EXPECT_FALSE(isNewIn(model, scheduler.next(scope, model, now + 20000, seen2, 0.5)));
  // A third, and nothing due: a new one, among the first three.
  model.add(answer(seen1, now + 20000, true));
  std::set<std::uint64_t> chosen;
  for (int n = 0; n < 60; ++n) {
    const auto k = scheduler.next(scope, model, now + 30000, seen1, n / 60.0);
    ASSERT_TRUE(isNewIn(model, k));
    chosen.insert(k->value);
  }
  EXPECT_EQ(chosen, (std::set<std::uint64_t>{fresh[0].value, fresh[1].value, fresh[2].value}));
  // Ten days on both are due: they come first.
  EXPECT_FALSE(isNewIn(model, scheduler.next(scope, model, now + 10 * kDay, std::nullopt, 0.5)));
  // With the only answered item just asked, a new one rather than a repeat.
  const MemoryModel one = answeredAt({{seen1, kEvening}});
  EXPECT_TRUE(isNewIn(one, scheduler.next(scope, one, kEvening + 1000, seen1, 0.5)));
}

// --- Judging the model on recorded answers.

TEST(LogLoss, ScoresEachAnswerBeforeTakingItIn) {
  const ItemKey a = staffNoteItem(1), b = staffNoteItem(2);
  // a: right, right a day later, wrong an hour after that; b: wrong, right
  // two days later. The first answer to each is not foretold. Worked out
  // by hand: the three predictions are 0.9468474994, 0.9991417291 (the miss)
  // and 0.6984830027.
  const std::vector<RecordedAnswer> history{
      answer(a, kEvening, true), answer(b, kEvening, false), answer(a, kEvening + kDay, true),
      answer(a, kEvening + kDay + kHour, false), answer(b, kEvening + 2 * kDay, true)};
  const LogLosses l = nextAnswerLogLoss(history);
  EXPECT_EQ(l.all.answers, 3u);
  EXPECT_NEAR(l.all.model, 2.4913508079, 1e-8);
  EXPECT_NEAR(l.all.constant, 0.6365141683, 1e-9);
  EXPECT_EQ(l.firstOfDay.answers, 2u);
  EXPECT_NEAR(l.firstOfDay.model, 0.2067308344, 1e-9);
  // Scoring from the second day on: a's miss and b's answer.
  EXPECT_EQ(nextAnswerLogLoss(history, Fsrs(), {}, kEvening + kDay + kHour).all.answers, 2u);
}

// A guitarist whose memory is not FSRS: exponential forgetting, the half-life
// growing with each recall, some positions harder than others.
std::vector<RecordedAnswer> simulatedHistory(std::uint64_t seed, int days) {
  std::mt19937_64 gen(seed);
  std::uniform_real_distribution<double> u(0, 1);
  constexpr int kItems = 30;
  std::array<double, kItems> halfLife{}, hardness{};
  std::array<std::int64_t, kItems> last{};
  for (auto& h : hardness) h = std::exp(0.5 * (u(gen) - 0.5));
  std::vector<RecordedAnswer> history;
  for (int day = 0; day < days; ++day) {
    std::int64_t now = kEvening + day * kDay;
    for (int n = 0; n < 60; ++n, now += 6000) {
      const int i = static_cast<int>(u(gen) * kItems);
      const double p = halfLife[i] > 0 ? std::exp2(-(now - last[i]) / (kDay * halfLife[i])) : 0;
      const bool right = u(gen) < p;
      halfLife[i] = halfLife[i] == 0 ? 0.3 / hardness[i]
                    : right          ? halfLife[i] * (1.2 + 3 * (1 - p) / hardness[i])
                                     : std::max(0.3 / hardness[i], halfLife[i] / 2);
      last[i] = now;
      history.push_back(answer(staffNoteItem(i + 1), now, right,
                               right ? static_cast<int>(1000 + 3000 * (1 - p)) : 5000));
    }
  }
  return history;
}

TEST(LogLoss, DefaultWeightsBeatTheConstantGuessOnALearnersAnswers) {
  for (std::uint64_t seed : {1, 2, 3}) {
    const LogLosses l = nextAnswerLogLoss(simulatedHistory(seed, 30));
    EXPECT_GT(l.all.answers, 1500u);
    EXPECT_LT(l.all.model, l.all.constant) << seed;
    EXPECT_LT(l.firstOfDay.model, l.firstOfDay.constant) << seed;
  }
}

TEST(Fitting, LowersTheLossWithinTheAllowedRangesOnlyWithEnoughAnswers) {
  const std::vector<RecordedAnswer> history = simulatedHistory(4, 20);
  EXPECT_EQ(fitParameters({history.begin(), history.begin() + 200}), std::nullopt);

  const std::optional<FitResult> fit = fitParameters(history, FitOptions{.steps = 40});
  ASSERT_TRUE(fit);
  EXPECT_LT(fit->lossAfter, fit->lossBefore - 0.005);
  EXPECT_NEAR(fit->lossBefore, nextAnswerLogLoss(history).all.model, 1e-9);
  EXPECT_NEAR(fit->lossAfter, nextAnswerLogLoss(history, Fsrs(fit->parameters)).all.model, 1e-9);
  for (std::size_t i = 0; i < 21; ++i) {
    EXPECT_GE(fit->parameters.w[i], FsrsParameters::lowerBounds()[i]) << i;
    EXPECT_LE(fit->parameters.w[i], FsrsParameters::upperBounds()[i]) << i;
  }
}

}  // namespace
}  // namespace fretlark
