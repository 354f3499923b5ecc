/*
 * Runs one scan job at a time on its own thread, with a single slot for the next job. replace()
 * fills the slot and raises cancelled_ for the running job, and run() lowers it when it takes the
 * next one.
 */
#include "core/progress/background_reader.h"

#include <memory>

#include "core/progress/read_connection.h"

namespace fretlark {

BackgroundReader::BackgroundReader(QString file) : file_(std::move(file)) {
  thread_ = std::thread([this] { run(); });
}

BackgroundReader::~BackgroundReader() {
  stop();
}

void BackgroundReader::stop() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    next_ = nullptr;
    cancelled_ = true;
  }
  wake_.notify_all();
  // The destructor calls this again after an explicit stop(), and by then the thread is already
  // joined.
  if (thread_.joinable()) thread_.join();
}

void BackgroundReader::replace(Job job) {
  {
    std::lock_guard lock(mutex_);
    if (stop_) return;
    next_ = std::move(job);
    cancelled_ = true;
  }
  wake_.notify_all();
}

void BackgroundReader::run() {
  // Opened at the first job, and closed on this thread when it ends.
  std::unique_ptr<ReadConnection> connection;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || next_; });
    if (stop_) break;
    Job job = std::move(next_);
    next_ = nullptr;
    cancelled_ = false;
    lock.unlock();
    // The connection is opened at the first job, and again whenever the earlier one did not open.
    if (!connection || !connection->isOpen()) connection = std::make_unique<ReadConnection>(file_);
    QSqlDatabase db = connection->database();
    job(db, cancelled_);
    lock.lock();
  }
  lock.unlock();
  connection.reset();
}

}  // namespace fretlark
