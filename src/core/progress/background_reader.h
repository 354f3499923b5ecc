#pragma once

#include <QString>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class QSqlDatabase;

namespace fretlark {

// A thread that reads the progress file through a connection of its own, for
// the long scans (the chart's days), so that neither the writes nor the
// other queries wait behind them. Only the latest job counts: a new one
// cancels the one running, and so does the end, which never waits for a scan.
class BackgroundReader {
 public:
  // The job reads through `db` and stops early once `cancelled` is true.
  using Job = std::function<void(QSqlDatabase& db, const std::atomic<bool>& cancelled)>;

  explicit BackgroundReader(QString file);
  // Cancels the job running, and closes the connection.
  ~BackgroundReader();
  // The same now: the thread ends, and later jobs are dropped.
  void stop();
  BackgroundReader(const BackgroundReader&) = delete;
  BackgroundReader& operator=(const BackgroundReader&) = delete;

  // Runs job on the thread after the one running is cancelled; a job still
  // waiting to start is dropped for it.
  void replace(Job job);

 private:
  void run();

  const QString file_;
  std::mutex mutex_;
  std::condition_variable wake_;
  Job next_;
  bool stop_ = false;
  std::atomic<bool> cancelled_{false};
  std::thread thread_;  // last: it starts once everything above is set
};

}  // namespace fretlark
