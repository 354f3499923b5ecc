#pragma once

#include <fstream>
#include <set>
#include <string>

namespace bench {

// How many shared libraries the process has mapped now (the loader's and
// every dlopen's alike).
inline int sharedLibraries() {
  std::ifstream maps("/proc/self/maps");
  std::set<std::string> seen;
  for (std::string line; std::getline(maps, line);) {
    const size_t path = line.find('/');
    if (path != std::string::npos && line.find(".so", path) != std::string::npos)
      seen.insert(line.substr(path));
  }
  return static_cast<int>(seen.size());
}

}  // namespace bench
