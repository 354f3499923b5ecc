#pragma once

#include <optional>
#include <vector>

#include "core/memory/fsrs.h"
#include "core/memory/memory_model.h"

namespace fretlark {

struct FitOptions {
  // Below this many answers to items answered before, the defaults stand:
  // a few hundred say more about the player than about chance.
  int minimumAnswers = 300;
  int steps = 150;
  double learningRate = 0.03;
  // How strongly the weights are held near the defaults, in answers' worth:
  // a short history moves them a little, a long one as far as it shows.
  double priorAnswers = 200;
};

struct FitResult {
  FsrsParameters parameters;
  double lossBefore = 0;  // mean log loss of the starting weights over the history
  double lossAfter = 0;   // and of the fitted ones
  int answers = 0;        // the answers scored
};

// Fits FSRS's weights to one player's answers as the published optimiser
// does: the weights that minimise the log loss of each answer's predicted
// recall, found by gradient descent (Adam) from the defaults, each step kept
// inside the weights' allowed ranges. Unlike the published one, which scores
// only the first answer of a day, every answer to an item answered before is
// scored at the time it came, since the draw asks within sessions too; and
// the gradient is taken by central differences. Nothing when the history is
// too short.
std::optional<FitResult> fitParameters(std::vector<RecordedAnswer> history,
                                       const FitOptions& options = {}, DayClock days = {},
                                       const FsrsParameters& start = FsrsParameters::defaults());

}  // namespace fretlark
