#pragma once

#include <QString>
#include <deque>
#include <functional>
#include <set>

#include "core/progress/answer_record.h"
#include "core/progress/memory_states.h"

class QSqlDatabase;
class QSqlError;

namespace fretlark {

// What can keep answers from reaching the progress file.
enum class StoreFault {
  Locked,      // another running copy holds the file's write lock
  Corrupt,     // the file is not a database, or a damaged one (it is set aside)
  Full,        // the disk is full, or a write failed
  Unwritable,  // the folder or the file cannot be written
};

// The progress file as the answer store's worker thread holds it: one SQLite
// connection, opened and brought up to date at first use, that writes the
// answers. Every failed statement comes to fail(), which turns SQLite's result
// code into the fault a person is told of (each kind once) and sets a damaged
// file aside under a new name, never deleting it, so that a fresh one starts.
// Made and destroyed anywhere; used on the worker thread only.
class ProgressFile {
 public:
  using Notice = std::function<void(StoreFault fault, const QString& text)>;

  ProgressFile(QString file, Notice notice, int busyTimeoutMs, DayClock days = {});
  // Forgets the connection; close() has run on the worker thread by then.
  ~ProgressFile();
  ProgressFile(const ProgressFile&) = delete;
  ProgressFile& operator=(const ProgressFile&) = delete;

  const QString& path() const { return file_; }

  // Opens the file unless it is open; whether it is open now. A file found
  // damaged on the way is set aside and a fresh one opened in its place.
  bool open();
  // The connection; open() has said it is open.
  QSqlDatabase database() const;
  void close();

  // The memory states of the file's answers, loaded as it opens and kept
  // up to date in each batch's transaction; read from any thread.
  const MemoryStates& memory() const { return memory_; }

  // Writes a batch of answers in one transaction, with the memory states
  // they change; whether they were written.
  bool write(const std::deque<AnswerRecord>& batch);
  // Deletes every answer in the file, and the memory states; whether it was emptied.
  bool removeAll();

  // Handles a failed statement: reports it, and sets a corrupt file aside.
  void fail(const QSqlError& error);

 private:
  bool openAndPrepare();
  bool writeOnce(const std::deque<AnswerRecord>& batch);
  void setAside();
  void tell(StoreFault fault, const QString& text);

  const QString file_;
  const Notice notice_;
  const int busyTimeoutMs_;
  const QString connection_;

  MemoryStates memory_;
  bool open_ = false;
  bool setAsideOnce_ = false;
  bool foldLogFirst_ = false;
  // A write failed for room: until the file closes, batches take no memory states.
  bool roomShort_ = false;
  std::set<StoreFault> told_;
};

}  // namespace fretlark
