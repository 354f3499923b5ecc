#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "core/progress/answer_record.h"

namespace fretlark {

// The answers on their way to the progress file, and the one thread that
// takes them there. push() never waits on the disk: the thread gathers the
// answers into batches and hands each to `write`; a batch that could not be
// written goes back in front of the queue and is tried again later, half as
// large each time, so a disk with a little room freed takes what fits. Tasks
// run on the same thread, after the queue is written, so what they read
// includes every answer pushed before them.
class AnswerQueue {
 public:
  struct Timing {
    int batchWaitMs = 100;  // how long the first queued answer waits for company
    int retryMs = 5000;     // how long after a failed write the next attempt waits
  };
  // Whether the batch reached the file.
  using Write = std::function<bool(const std::deque<AnswerRecord>& batch)>;

  // Starts the thread; `finished` runs on it last, once the queue has stopped.
  AnswerQueue(Timing timing, Write write, std::function<void()> finished);
  // Writes what is still queued (one last try), then stops the thread.
  ~AnswerQueue();
  AnswerQueue(const AnswerQueue&) = delete;
  AnswerQueue& operator=(const AnswerQueue&) = delete;

  void push(const AnswerRecord& answer);
  // Answers queued and not yet written.
  std::size_t size() const;
  // Drops the queued answers unwritten.
  void clear();
  // Runs task on the thread and waits for it.
  void runAndWait(const std::function<void()>& task);
  // Runs task on the thread without waiting for it.
  void post(std::function<void()> task);

 private:
  void run();

  const Timing timing_;
  const Write write_;
  const std::function<void()> finished_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<AnswerRecord> pending_;
  std::vector<std::function<void()>> tasks_;
  bool stop_ = false;
  bool failing_ = false;
  std::size_t batchLimit_;  // the largest batch the next write takes
  std::thread worker_;      // last: it starts once everything above is set
};

}  // namespace fretlark
