// The memory model's figures. A simulated guitarist learns the 78 positions
// of the board (six strings, open to the 12th fret), 100 answers a day, asked
// by one of three draws: the classic draw (any position but the last, all
// alike), the weak-spot draw (weighted by the latest answers, as Practise Weak
// Spots weights the staff notes) and the memory scheduler. Printed: the
// answers until every position's true recall is at least 95 % (at any moment,
// and at the start of a session, when it has lasted the night), the positions
// still at 90 % a week after that last session and a week after as many
// answers as the scheduler needed, the model's log loss on the recorded
// answers against the constant guess, and the speed of choosing the next item
// and of replaying a long history.
//
// The simulated learner's memory is not FSRS, so the scheduler is not judged
// by its own assumptions: each position has an exponential forgetting curve
// whose half-life grows with each successful recall, the more the further the
// memory had faded (massed repetitions add little); a lapse shortens it; each
// position has its own difficulty; learning one position of a note blurs the
// weak memories of the other positions of the same note; a forgotten answer
// can still be a lucky guess; answers come quicker the surer the memory.
// The scheduler's settings were chosen on the first learner and its seeds;
// the other learners and seeds were never looked at while choosing them, and
// have rows of their own.
//
//   memory_bench [--seeds N] [--quick] [--fit]
//       (default 200 seeds; --quick: 20; --fit adds weights fitted to each
//       player's own answers, about three minutes more)
//   memory_bench --speed          the speed figures alone
//   memory_bench --tune [--seeds N] [--jitter J] [--due R] [--between-new N]
//                [--new-choice N] [--refit]
//       other scheduler settings on the tuning learner; --refit fits the
//       scheduler's weights to the answers so far once a week

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/memory/fitting.h"
#include "core/memory/fsrs.h"
#include "core/memory/log_loss.h"
#include "core/memory/memory_model.h"
#include "core/memory/scheduler.h"
#include "core/progress/note_stats.h"
#include "core/progress/weighted_draw.h"

using namespace fretlark;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kStrings = 6;
constexpr int kFrets = 13;  // open and frets 1 .. 12
constexpr int kPositions = kStrings * kFrets;
constexpr int kAnswersPerDay = 100;
constexpr int kMaxDays = 150;
constexpr double kTarget = 0.95;
constexpr double kWeekLaterFloor = 0.90;
constexpr std::int64_t kMsPerDay = 86'400'000;
constexpr std::array<int, kStrings> kOpenString{64, 59, 55, 50, 45, 40};  // high E .. low E

int pitchClassOf(int position) {
  return (kOpenString[static_cast<std::size_t>(position / kFrets)] + position % kFrets) % 12;
}

struct LearnerParams {
  const char* name;
  double firstHalfLifeDays;  // after the first sight of a position of middle difficulty
  double difficultySpread;   // sigma of the positions' log difficulty
  double growth;             // half-life gain of a recall from a fully faded memory
  double massedGrowth;       // half-life gain of any recall, however fresh
  double lapseKeep;          // share of the half-life a lapse keeps
  double relearnGain;        // growth of the floor a lapse falls to, each time it is restudied
  double interference;       // half-lives of fading a same-note study adds to a weak memory
  double guess;              // chance of a right answer with nothing remembered
  double sureMs;             // time of a sure answer
};

// The learner the scheduler's settings were chosen on, then learners it never saw.
const std::array<LearnerParams, 4> kLearners{{
    {"tuning learner", 0.25, 0.5, 4.0, 0.10, 0.5, 0.20, 0.10, 0.08, 1400},
    {"held out: slow to consolidate", 0.10, 0.5, 2.5, 0.05, 0.5, 0.10, 0.10, 0.08, 1800},
    {"held out: confuses same notes", 0.25, 0.8, 4.0, 0.10, 0.35, 0.15, 0.30, 0.10, 1400},
    {"held out: quick learner", 0.50, 0.3, 6.0, 0.20, 0.6, 0.30, 0.05, 0.05, 1000},
}};

// The true memory of one simulated guitarist.
class Learner {
 public:
  Learner(const LearnerParams& p, std::mt19937_64& gen) : p_(p), gen_(gen) {
    std::normal_distribution<double> z(0.0, p.difficultySpread);
    for (auto& d : difficulty_) d = std::exp(z(gen_));
  }

  double recall(int i, std::int64_t atMs) const {
    if (!seen_[i]) return 0;
    const double days = static_cast<double>(atMs - studiedAt_[i]) / kMsPerDay;
    return std::exp2(-std::max(0.0, days) / halfLife_[i]);
  }

  struct Outcome {
    bool right;
    int ms;
  };

  // Answers position i at atMs, then sees the right answer.
  Outcome answer(int i, std::int64_t atMs) {
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const double p = recall(i, atMs);
    const bool recalled = u(gen_) < p;
    const bool right = recalled || u(gen_) < p_.guess;
    std::lognormal_distribution<double> spread(0.0, 0.3);
    double ms = recalled ? p_.sureMs * (1.0 + 2.0 * (1.0 - p)) * std::pow(difficulty_[i], 0.3) *
                               spread(gen_)
                         : 5000.0 * std::lognormal_distribution<double>(0.0, 0.35)(gen_);
    ms = std::clamp(ms, 300.0, 60000.0);

    if (!seen_[i]) {
      floor_[i] = p_.firstHalfLifeDays / difficulty_[i];
      halfLife_[i] = floor_[i];
      seen_[i] = true;
    } else if (recalled) {
      halfLife_[i] *= 1.0 + p_.massedGrowth + p_.growth / difficulty_[i] * (1.0 - p);
    } else {
      // Each time it is looked up again a little more stays.
      floor_[i] *= 1.0 + p_.relearnGain;
      halfLife_[i] = std::max(floor_[i], halfLife_[i] * p_.lapseKeep);
    }
    studiedAt_[i] = atMs;
    // Confusions: the other places of the same note, while weakly known, fade.
    const int pc = pitchClassOf(i);
    for (int j = 0; j < kPositions; ++j) {
      if (j == i || !seen_[j] || pitchClassOf(j) != pc || halfLife_[j] >= 2.0) continue;
      studiedAt_[j] -= static_cast<std::int64_t>(p_.interference * halfLife_[j] * kMsPerDay);
    }
    return {right, static_cast<int>(ms)};
  }

  bool allAbove(double floor, std::int64_t atMs) const {
    for (int i = 0; i < kPositions; ++i)
      if (recall(i, atMs) < floor) return false;
    return true;
  }

  double shareAbove(double floor, std::int64_t atMs) const {
    int n = 0;
    for (int i = 0; i < kPositions; ++i) n += recall(i, atMs) >= floor ? 1 : 0;
    return static_cast<double>(n) / kPositions;
  }

 private:
  LearnerParams p_;
  std::mt19937_64& gen_;
  std::array<double, kPositions> difficulty_{};
  std::array<double, kPositions> halfLife_{};
  std::array<double, kPositions> floor_{};  // the half-life a lapse falls back to
  std::array<std::int64_t, kPositions> studiedAt_{};
  std::array<bool, kPositions> seen_{};
};

ItemKey keyOf(int position) {
  return positionItem(0, position / kFrets, position % kFrets);
}

int positionOf(ItemKey key) {
  return static_cast<int>((key.value >> 16) & 0xffff) * kFrets +
         static_cast<int>(key.value & 0xffff);
}

enum class DrawKind { Classic, WeakSpots, Memory };
constexpr std::array<DrawKind, 3> kDraws{DrawKind::Classic, DrawKind::WeakSpots, DrawKind::Memory};

const char* drawName(DrawKind d) {
  switch (d) {
    case DrawKind::Classic:
      return "classic draw";
    case DrawKind::WeakSpots:
      return "weak-spot draw";
    case DrawKind::Memory:
      return "memory scheduler";
  }
  return "";
}

// --refit: the scheduler's weights fitted to the answers so far once a week.
bool gRefitWeekly = false;

// Picks the next position by one of the three rules; told every answer.
class Draw {
 public:
  Draw(DrawKind kind, const SchedulerOptions& options) : kind_(kind), scheduler_(options) {
    for (int i = 0; i < kPositions; ++i) scope_.push_back(keyOf(i));
  }

  int next(std::int64_t nowMs, std::optional<int> last, std::mt19937_64& gen) {
    std::uniform_real_distribution<double> u(0.0, 1.0);
    switch (kind_) {
      case DrawKind::Classic: {
        // As the staff note draw: any, drawn again while it is the last one.
        std::uniform_int_distribution<int> any(0, kPositions - 1);
        int i = any(gen);
        while (last && i == *last) i = any(gen);
        return i;
      }
      case DrawKind::WeakSpots: {
        std::array<double, kPositions> weight{};
        double total = 0;
        for (int i = 0; i < kPositions; ++i) {
          if (last && i == *last) continue;
          NoteStatsTally tally;
          for (const auto& [right, ms] : latest_[i]) tally.add(right, ms);
          weight[i] = weakSpotWeight(tally.stats());
          total += weight[i];
        }
        const double target = u(gen) * total;
        double sum = 0;
        int chosen = 0;
        for (int i = 0; i < kPositions; ++i) {
          if (weight[i] <= 0) continue;
          sum += weight[i];
          chosen = i;
          if (target < sum) break;
        }
        return chosen;
      }
      case DrawKind::Memory: {
        if (gRefitWeekly && !history_.empty() &&
            (nowMs - history_.front().atMs) / (7 * kMsPerDay) > fittedWeeks_) {
          fittedWeeks_ = (nowMs - history_.front().atMs) / (7 * kMsPerDay);
          if (const std::optional<FitResult> fit = fitParameters(history_))
            memory_ = MemoryModel::replay(history_, Fsrs(fit->parameters));
        }
        const std::optional<ItemKey> lastKey =
            last ? std::optional<ItemKey>(keyOf(*last)) : std::nullopt;
        return positionOf(*scheduler_.next(scope_, memory_, nowMs, lastKey, u(gen)));
      }
    }
    return 0;
  }

  void told(const RecordedAnswer& a) {
    if (kind_ == DrawKind::Memory) {
      memory_.add(a);
      if (gRefitWeekly) history_.push_back(a);
    }
    if (kind_ == DrawKind::WeakSpots) {
      auto& kept = latest_[static_cast<std::size_t>(positionOf(a.item))];
      kept.push_back({a.right, a.answerMs});
      if (kept.size() > 20) kept.pop_front();  // the answers a note is judged on
    }
  }

 private:
  DrawKind kind_;
  Scheduler scheduler_;
  std::vector<ItemKey> scope_;
  MemoryModel memory_;
  std::vector<RecordedAnswer> history_;  // kept only to refit
  std::int64_t fittedWeeks_ = 0;
  std::array<std::deque<std::pair<bool, int>>, kPositions> latest_;
};

// One run stops at the first session that begins with every position at 95 %
// (known overnight), or at the cap; on the way it notes the first moment every
// position was at 95 % (which a session can reach by asking everything anew).
struct Stop {
  int answers = 0;  // the cap when never reached
  bool reached = false;
  double weekLater = 0;  // share of positions at 90 % a week after the stop
  // The same a week after as many answers as the scheduler took to stop:
  // what the same effort left behind.
  double weekLaterSameAnswers = 0;
};

struct RunResult {
  Stop anyMoment, overnight;
  std::vector<RecordedAnswer> history;
};

// `sameAnswers`: the answer counts at which the scheduler stopped on the same
// seed, for the week-later share at equal effort (-1: none).
RunResult run(const LearnerParams& params, DrawKind kind, const SchedulerOptions& options,
              std::uint64_t seed, std::array<int, 2> sameAnswers = {-1, -1}) {
  std::mt19937_64 gen(seed * 7919 + static_cast<std::uint64_t>(kind) * 104729);
  Learner learner(params, gen);
  Draw draw(kind, options);
  RunResult result;
  const std::int64_t start = 1'700'000'000'000LL / kMsPerDay * kMsPerDay;
  std::optional<int> last;
  std::int64_t now = start;
  std::uniform_real_distribution<double> u(0.0, 1.0);
  const auto stopAt = [&](Stop& stop) {
    stop.reached = true;
    stop.answers = static_cast<int>(result.history.size());
    stop.weekLater = learner.shareAbove(kWeekLaterFloor, now + 7 * kMsPerDay);
  };
  for (int day = 0; day < kMaxDays; ++day) {
    // An evening session, starting between half past four and half past seven.
    now = start + day * kMsPerDay + static_cast<std::int64_t>((16.5 + 3.0 * u(gen)) * 3.6e6);
    if (day > 0 && learner.allAbove(kTarget, now)) {
      stopAt(result.overnight);
      if (!result.anyMoment.reached) stopAt(result.anyMoment);
      break;
    }
    for (int n = 0; n < kAnswersPerDay; ++n) {
      const int i = draw.next(now, last, gen);
      const Learner::Outcome o = learner.answer(i, now);
      const RecordedAnswer a{keyOf(i), now, o.right, o.ms, 2};
      result.history.push_back(a);
      draw.told(a);
      last = i;
      // The answer, then a right one's note sounding or a wrong one looked up.
      now += o.ms + (o.right ? 1800 : 3000);
      if (!result.anyMoment.reached && learner.allAbove(kTarget, now)) stopAt(result.anyMoment);
      const int count = static_cast<int>(result.history.size());
      if (count == sameAnswers[0])
        result.anyMoment.weekLaterSameAnswers =
            learner.shareAbove(kWeekLaterFloor, now + 7 * kMsPerDay);
      if (count == sameAnswers[1])
        result.overnight.weekLaterSameAnswers =
            learner.shareAbove(kWeekLaterFloor, now + 7 * kMsPerDay);
    }
  }
  for (Stop* stop : {&result.anyMoment, &result.overnight}) {
    if (!stop->reached) {
      stop->answers = static_cast<int>(result.history.size());
      stop->weekLater = learner.shareAbove(kWeekLaterFloor, now + 7 * kMsPerDay);
    }
  }
  // Stopped before the scheduler's count: it had no more answers to give.
  if (sameAnswers[0] < 0 || sameAnswers[0] > static_cast<int>(result.history.size()))
    result.anyMoment.weekLaterSameAnswers = result.anyMoment.weekLater;
  if (sameAnswers[1] < 0 || sameAnswers[1] > static_cast<int>(result.history.size()))
    result.overnight.weekLaterSameAnswers = result.overnight.weekLater;
  return result;
}

double mean(const std::vector<double>& v) {
  return v.empty() ? 0 : std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct StopSummary {
  std::vector<double> answers, weekLater, weekLaterSameAnswers;
  int reached = 0, weekOk = 0, runs = 0;

  void add(const Stop& stop) {
    answers.push_back(stop.answers);
    weekLater.push_back(stop.weekLater);
    weekLaterSameAnswers.push_back(stop.weekLaterSameAnswers);
    reached += stop.reached ? 1 : 0;
    weekOk += stop.weekLater >= 0.9 ? 1 : 0;
    ++runs;
  }
};

struct Summary {
  StopSummary anyMoment, overnight;
  std::vector<std::vector<RecordedAnswer>> histories;  // of the first few runs
};

constexpr int kLossRuns = 20;
constexpr int kFitRuns = 10;

// Several runs' answers as one record: each run on days of its own and with
// items of its own, so that runs do not overlap.
std::vector<RecordedAnswer> together(const std::vector<std::vector<RecordedAnswer>>& runs) {
  std::vector<RecordedAnswer> all;
  for (std::size_t n = 0; n < runs.size(); ++n) {
    for (RecordedAnswer a : runs[n]) {
      a.atMs += static_cast<std::int64_t>(n) * 400 * kMsPerDay;
      a.item.value += static_cast<std::uint64_t>(n) << 40;
      all.push_back(a);
    }
  }
  return all;
}

// Weights fitted to the first half of a run's answers (by time), judged on
// the second half beside the defaults; summed over runs.
struct FitScore {
  double defaults = 0, fitted = 0, constant = 0;
  std::size_t answers = 0;
  int fits = 0;
};

FitScore fitScore(const std::vector<std::vector<RecordedAnswer>>& runs) {
  FitScore f;
  for (std::size_t n = 0; n < runs.size() && n < kFitRuns; ++n) {
    const std::vector<RecordedAnswer>& h = runs[n];
    if (h.size() < 2) continue;
    const std::int64_t middle = h[h.size() / 2].atMs;
    std::vector<RecordedAnswer> firstHalf;
    for (const RecordedAnswer& a : h)
      if (a.atMs < middle) firstHalf.push_back(a);
    const LogLosses before = nextAnswerLogLoss(h, Fsrs(), {}, middle);
    const std::optional<FitResult> fit = fitParameters(firstHalf);
    const LogLosses after = fit ? nextAnswerLogLoss(h, Fsrs(fit->parameters), {}, middle) : before;
    const double n2 = static_cast<double>(before.all.answers);
    f.defaults += before.all.model * n2;
    f.fitted += after.all.model * n2;
    f.constant += before.all.constant * n2;
    f.answers += before.all.answers;
    f.fits += fit ? 1 : 0;
  }
  if (f.answers > 0) {
    f.defaults /= f.answers;
    f.fitted /= f.answers;
    f.constant /= f.answers;
  }
  return f;
}

void printStops(const char* title, const std::array<Summary, 3>& s, StopSummary Summary::*which) {
  std::printf("  %s\n", title);
  std::printf("  %-18s %8s %8s %8s %10s %8s %16s %12s\n", "draw", "mean", "median", "reached",
              "x classic", "x weak", "week later", "same answers");
  const double classic = mean((s[0].*which).answers), weak = mean((s[1].*which).answers);
  for (int k = 0; k < 3; ++k) {
    const StopSummary& t = s[k].*which;
    const double m = mean(t.answers);
    std::printf("  %-18s %8.0f %8.0f %7d%% %10.2f %8.2f %8.1f%% (%3d%%) %11.1f%%\n",
                drawName(kDraws[k]), m, median(t.answers), 100 * t.reached / t.runs, m / classic,
                m / weak, 100 * mean(t.weekLater), 100 * t.weekOk / t.runs,
                100 * mean(t.weekLaterSameAnswers));
  }
}

void printLearner(const LearnerParams& params, std::uint64_t firstSeed, int seeds,
                  const SchedulerOptions& options, bool printLoss, bool printFit) {
  std::array<Summary, 3> s;
  for (int n = 0; n < seeds; ++n) {
    const std::uint64_t seed = firstSeed + static_cast<std::uint64_t>(n);
    // The scheduler first: the others are also looked at after as many answers.
    std::array<int, 2> sameAnswers{-1, -1};
    for (int k : {2, 0, 1}) {
      RunResult r = run(params, kDraws[k], options, seed, sameAnswers);
      if (k == 2) sameAnswers = {r.anyMoment.answers, r.overnight.answers};
      s[k].anyMoment.add(r.anyMoment);
      s[k].overnight.add(r.overnight);
      if (n < kLossRuns) s[k].histories.push_back(std::move(r.history));
    }
  }
  std::printf("\n%s, seeds %llu-%llu:\n", params.name, static_cast<unsigned long long>(firstSeed),
              static_cast<unsigned long long>(firstSeed + static_cast<std::uint64_t>(seeds) - 1));
  printStops("every position at 95 % at some moment:", s, &Summary::anyMoment);
  printStops("every position at 95 % when a session begins (known overnight):", s,
             &Summary::overnight);
  if (!printLoss) return;
  std::printf("  log loss of FSRS's default weights on the recorded answers (%d runs each):\n",
              kLossRuns);
  std::printf("  %-18s %8s %10s %10s %10s %10s %10s\n", "answers of", "answers", "model",
              "constant", "first/day", "model", "constant");
  for (int k = 0; k < 3; ++k) {
    const LogLosses l = nextAnswerLogLoss(together(s[k].histories));
    std::printf("  %-18s %8zu %10.4f %10.4f %10zu %10.4f %10.4f\n", drawName(kDraws[k]),
                l.all.answers, l.all.model, l.all.constant, l.firstOfDay.answers,
                l.firstOfDay.model, l.firstOfDay.constant);
  }
  if (!printFit) return;
  std::printf(
      "  weights fitted to each run's first half, log loss on its second half (%d runs "
      "each):\n",
      kFitRuns);
  std::printf("  %-18s %8s %10s %10s %10s %6s\n", "answers of", "scored", "defaults", "fitted",
              "constant", "fits");
  for (int k = 0; k < 3; ++k) {
    const FitScore f = fitScore(s[k].histories);
    std::printf("  %-18s %8zu %10.4f %10.4f %10.4f %6d\n", drawName(kDraws[k]), f.answers,
                f.defaults, f.fitted, f.constant, f.fits);
  }
}

// --- Speed.

// The thread's own processor time: on a shared machine the wall clock also
// counts the time other programs had the core.
double threadMicroseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

double microsecondsSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

void printSpeed() {
  std::mt19937_64 gen(42);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  // 2,000 items, each answered over two months: a large instrument collection.
  constexpr int kItems = 2000;
  std::vector<ItemKey> scope;
  for (int i = 0; i < kItems; ++i) scope.push_back(positionItem(i / 78, (i % 78) / 13, i % 13));
  std::vector<RecordedAnswer> history;
  const std::int64_t start = 1'700'000'000'000LL;
  for (int n = 0; n < 40000; ++n) {
    history.push_back({scope[static_cast<std::size_t>(n % kItems)],
                       start + static_cast<std::int64_t>(n) * (60LL * kMsPerDay / 40000),
                       u(gen) < 0.8, static_cast<int>(800 + 4000 * u(gen)), n % 3});
  }
  const MemoryModel model = MemoryModel::replay(history);
  const Scheduler scheduler;
  std::vector<double> times, cpu;
  std::optional<ItemKey> last;
  const std::int64_t now = start + 61 * kMsPerDay;
  for (int n = 0; n < 2000; ++n) {
    const auto t0 = Clock::now();
    const double c0 = threadMicroseconds();
    last = scheduler.next(scope, model, now + n * 5000, last, u(gen));
    cpu.push_back(threadMicroseconds() - c0);
    times.push_back(microsecondsSince(t0));
  }
  std::sort(times.begin(), times.end());
  std::sort(cpu.begin(), cpu.end());
  std::printf("\nChoosing the next item among %d answered items (2,000 choices; target 1 ms):\n",
              kItems);
  std::printf("  processor time: median %.1f us, 99th percentile %.1f us, slowest %.1f us\n",
              cpu[cpu.size() / 2], cpu[cpu.size() * 99 / 100], cpu.back());
  std::printf("  wall clock:     median %.1f us, 99th percentile %.1f us, slowest %.1f us\n",
              times[times.size() / 2], times[times.size() * 99 / 100], times.back());

  // 100,000 answers over a year, the staff notes and the board's positions.
  std::vector<RecordedAnswer> year;
  for (int n = 0; n < 100000; ++n) {
    const bool staff = u(gen) < 0.3;
    const ItemKey item =
        staff ? staffNoteItem(1 + static_cast<int>(u(gen) * 21))
              : positionItem(0, static_cast<int>(u(gen) * 6), static_cast<int>(u(gen) * 13));
    year.push_back({item, start + static_cast<std::int64_t>(n) * (365LL * kMsPerDay / 100000),
                    u(gen) < 0.8, static_cast<int>(800 + 4000 * u(gen)), staff ? 0 : 1});
  }
  std::vector<double> replays, replayCpu;
  std::size_t items = 0;
  for (int n = 0; n < 5; ++n) {
    const auto t0 = Clock::now();
    const double c0 = threadMicroseconds();
    const MemoryModel m = MemoryModel::replay(year);
    replayCpu.push_back((threadMicroseconds() - c0) / 1000);
    replays.push_back(microsecondsSince(t0) / 1000);
    items = m.items();
  }
  std::printf("Replaying 100,000 answers (%zu items), 5 times (target 1 s):\n", items);
  std::printf("  processor time: median %.1f ms, slowest %.1f ms\n", median(replayCpu),
              *std::max_element(replayCpu.begin(), replayCpu.end()));
  std::printf("  wall clock:     median %.1f ms, slowest %.1f ms\n", median(replays),
              *std::max_element(replays.begin(), replays.end()));
}

}  // namespace

int main(int argc, char** argv) {
  int seeds = 200;
  bool tuning = false, fit = false, speedOnly = false;
  SchedulerOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto value = [&] { return i + 1 < argc ? std::atof(argv[++i]) : 0.0; };
    if (arg == "--quick") {
      seeds = 20;
    } else if (arg == "--seeds") {
      seeds = std::max(1, static_cast<int>(value()));
    } else if (arg == "--fit") {
      fit = true;
    } else if (arg == "--speed") {
      speedOnly = true;
    } else if (arg == "--tune") {
      tuning = true;
    } else if (arg == "--refit") {
      gRefitWeekly = true;
    } else if (arg == "--jitter") {
      options.jitter = value();
    } else if (arg == "--due") {
      options.dueRecall = value();
    } else if (arg == "--between-new") {
      options.answersBetweenNewItems = static_cast<int>(value());
    } else if (arg == "--new-choice") {
      options.newItemChoice = static_cast<int>(value());
    } else {
      std::fprintf(stderr, "unknown argument %s (see the head of memory_bench.cpp)\n", argv[i]);
      return 2;
    }
  }
  if (speedOnly) {
    printSpeed();
    return 0;
  }
  std::printf(
      "The memory model: 78 positions, %d answers a day, %d seeds per learner, cap %d days.\n"
      "(week later: the share of positions at 90 %% or more seven days after the stop; in\n"
      "brackets the runs where that share is 90 %% or more; same answers: that share seven\n"
      "days after as many answers as the scheduler gave before its stop)\n",
      kAnswersPerDay, seeds, kMaxDays);
  if (tuning) {
    std::printf(
        "scheduler: jitter %.2f, due below %.2f, %d answers between new items, each one\n"
        "of the first %d not yet answered\n",
        options.jitter, options.dueRecall, options.answersBetweenNewItems, options.newItemChoice);
    printLearner(kLearners[0], 1, seeds, options, false, false);
    return 0;
  }
  for (std::size_t k = 0; k < kLearners.size(); ++k)
    printLearner(kLearners[k], k == 0 ? 1 : 1000 * k + 1, seeds, options, true, fit);
  printSpeed();
  return 0;
}
