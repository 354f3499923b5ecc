#pragma once

// Clocks both benchmark programs measure by: the monotonic clock, the
// process's start on it, and the processor time the whole process has used.

#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

namespace bench {

inline double monotonicMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// When this process was started: the launcher's clock just before it
// spawned us, or (run by hand) the kernel's start time, to 10 ms.
inline double processStartMs() {
  if (const char* t0 = std::getenv("FRETLARK_BENCH_T0")) return std::atof(t0);
  std::ifstream stat("/proc/self/stat");
  std::string field;
  for (int i = 0; i < 22 && stat >> field; ++i) {
  }
  timespec boot{};
  clock_gettime(CLOCK_BOOTTIME, &boot);
  const double sinceBootMs = boot.tv_sec * 1e3 + boot.tv_nsec / 1e6;
  const double startMs = std::atof(field.c_str()) * 1e3 / sysconf(_SC_CLK_TCK);
  return monotonicMs() - (sinceBootMs - startMs);
}

// Every thread of the process, audio threads included.
inline double cpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
         (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

}  // namespace bench
