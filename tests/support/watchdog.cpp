/*
 * A thread waits up to the limit for the destructor's signal; without it, the process exits with
 * status 1.
 */
#include "support/watchdog.h"

#include <cstdio>
#include <cstdlib>

namespace fretlark::testing {

Watchdog::Watchdog(std::chrono::seconds limit, std::string what)
    : thread_([this, limit, what = std::move(what)] {
        std::unique_lock lock(mutex_);
        if (!finishedInTime_.wait_for(lock, limit, [this] { return finished_; })) {
          std::fprintf(stderr, "FAILED: still waiting after %lld s: %s\n",
                       static_cast<long long>(limit.count()), what.c_str());
          // _Exit skips destructors and atexit handlers, so a hung thread cannot block the exit.
          std::_Exit(1);
        }
      }) {}

Watchdog::~Watchdog() {
  {
    std::lock_guard lock(mutex_);
    finished_ = true;
  }
  finishedInTime_.notify_all();
  thread_.join();
}

}  // namespace fretlark::testing
