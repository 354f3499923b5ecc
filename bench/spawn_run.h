#pragma once

#include <map>
#include <string>
#include <vector>

namespace bench {

// What one measuring process printed: its RESULT lines by key, and whether
// it ended well.
struct Run {
  std::map<std::string, double> values;
  bool ok = false;
};

// Spawns `args` with the start clock in its surroundings and collects its
// RESULT lines. A run that takes longer than `timeoutS` is stopped.
Run spawnAndCollect(const std::vector<std::string>& args, int timeoutS = 60);

}  // namespace bench
