#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/memory/memory_model.h"

namespace fretlark {

// How well a model foretold a history, answer by answer: the mean log loss of
// its predicted recall against what happened, beside the constant guess (the
// history's own share of right answers) that any model must beat. Only
// answers to items answered before are foretold.
struct LogLoss {
  double model = 0;
  double constant = 0;
  std::size_t answers = 0;
};

struct LogLosses {
  LogLoss all;
  // The first answer to each item on each day: the ones a day apart or more,
  // where forgetting shows.
  LogLoss firstOfDay;
};

// Replays the history (put in time order) and scores each answer from
// `scoreFromMs` on before it is taken in; the earlier ones only build the
// memory (weights fitted to them are judged on the answers after).
LogLosses nextAnswerLogLoss(std::vector<RecordedAnswer> history, const Fsrs& fsrs = Fsrs(),
                            DayClock days = {},
                            std::int64_t scoreFromMs = std::numeric_limits<std::int64_t>::min());

}  // namespace fretlark
