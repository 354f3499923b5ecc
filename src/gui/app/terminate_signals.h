#pragma once

#include <functional>
#include <memory>

namespace fretlark {

// Makes SIGTERM, SIGINT and SIGHUP (a logout, a closed terminal, Ctrl+C) end
// the program through `end`, run by the UI thread's event loop, so that it
// ends the way closing the main window does: the sounding note off, the port
// closed, exit status 0. The handler only writes a byte to a pipe that the
// event loop watches. A signal the program was started to ignore (nohup, a
// background job of a shell) stays ignored.
//
// One at a time, made on the UI thread once the application object exists;
// the signals' earlier actions come back when it goes.
class TerminateSignals {
 public:
  explicit TerminateSignals(std::function<void()> end);
  ~TerminateSignals();
  TerminateSignals(const TerminateSignals&) = delete;
  TerminateSignals& operator=(const TerminateSignals&) = delete;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fretlark
