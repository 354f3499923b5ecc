#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace fretlark::testing {

// Ends the test program when a step that must never wait without bound still
// runs after `limit`: a hang fails at once instead of stalling the test run.
class Watchdog {
 public:
  Watchdog(std::chrono::seconds limit, std::string what);
  ~Watchdog();
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

 private:
  std::mutex mutex_;
  std::condition_variable finishedInTime_;
  bool finished_ = false;
  std::thread thread_;
};

}  // namespace fretlark::testing
