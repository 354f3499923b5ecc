#include "core/progress/answer_queue.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <iterator>

namespace fretlark {

namespace {

// Answers held in memory while the file cannot take them; past this, the
// oldest go first.
constexpr std::size_t kMaxQueued = 100000;
constexpr std::size_t kBatchSize = 512;

}  // namespace

AnswerQueue::AnswerQueue(Timing timing, Write write, std::function<void()> finished)
    : timing_(timing),
      write_(std::move(write)),
      finished_(std::move(finished)),
      batchLimit_(kBatchSize) {
  worker_ = std::thread([this] { run(); });
}

AnswerQueue::~AnswerQueue() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void AnswerQueue::push(const AnswerRecord& answer) {
  bool wake;
  {
    std::lock_guard lock(mutex_);
    if (pending_.size() >= kMaxQueued) pending_.pop_front();
    pending_.push_back(answer);
    // The worker sleeps until the first answer of a batch, and again once a
    // batch is full; in between it is gathering and needs no call.
    wake = pending_.size() == 1 || pending_.size() == kBatchSize;
  }
  if (wake) wake_.notify_one();
}

std::size_t AnswerQueue::size() const {
  std::lock_guard lock(mutex_);
  return pending_.size();
}

void AnswerQueue::clear() {
  std::lock_guard lock(mutex_);
  pending_.clear();
}

void AnswerQueue::runAndWait(const std::function<void()>& task) {
  std::promise<void> done;
  std::future<void> finished = done.get_future();
  post([&task, &done] {
    task();
    done.set_value();
  });
  finished.wait();
}

void AnswerQueue::post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void AnswerQueue::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (tasks_.empty() && !stop_) {
      if (pending_.empty())
        wake_.wait(lock, [this] { return stop_ || !tasks_.empty() || !pending_.empty(); });
      if (!pending_.empty() && tasks_.empty() && !stop_) {
        // Gather a batch; after a fault, wait a while before the next try.
        const int waitMs = failing_ ? timing_.retryMs : timing_.batchWaitMs;
        wake_.wait_for(lock, std::chrono::milliseconds(waitMs), [this] {
          return stop_ || !tasks_.empty() || (!failing_ && pending_.size() >= kBatchSize);
        });
      }
    }
    std::vector<std::function<void()>> tasks;
    tasks.swap(tasks_);
    const bool stopping = stop_;
    // Batch after batch until the queue is empty or a write fails: a task or
    // the ending waits for every answer pushed before it.
    bool written = true;
    while (written && !pending_.empty()) {
      // Taken out first, so a study's push() never waits while a batch is written.
      const std::size_t take = std::min(batchLimit_, pending_.size());
      std::deque<AnswerRecord> batch(std::make_move_iterator(pending_.begin()),
                                     std::make_move_iterator(pending_.begin() + take));
      pending_.erase(pending_.begin(), pending_.begin() + take);
      lock.unlock();
      written = write_(batch);
      lock.lock();
      if (written) {
        batchLimit_ = std::min(kBatchSize, batchLimit_ * 2);
      } else {
        // Back in front of anything that arrived meanwhile, oldest first; the
        // next try takes half as many, down to one answer.
        for (AnswerRecord& a : pending_) batch.push_back(std::move(a));
        pending_.swap(batch);
        while (pending_.size() > kMaxQueued) pending_.pop_front();
        batchLimit_ = std::max<std::size_t>(1, batchLimit_ / 2);
      }
    }
    failing_ = !written;
    lock.unlock();
    for (auto& task : tasks) task();
    lock.lock();
    if (stopping && tasks_.empty()) break;
  }
  lock.unlock();
  if (finished_) finished_();
}

}  // namespace fretlark
