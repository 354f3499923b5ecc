#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>

#include "core/progress/answer_store.h"
#include "core/trainer/answer.h"

namespace fretlark {

// The record of the program's answers: the one progress file every part
// shares (the trainer writes to it, the Progress window reads it), opened at
// first use, and the memory of each note and position it holds for
// Practise by Memory.
class ProgressKeeper {
 public:
  // A short message for the main window; called on the UI thread.
  using Notice = std::function<void(const QString& text)>;

  // `fileOf` names the progress file when it is first needed (the settings
  // file's place is known by then).
  ProgressKeeper(std::function<QString()> fileOf, Notice notice);
  ~ProgressKeeper();
  ProgressKeeper(const ProgressKeeper&) = delete;
  ProgressKeeper& operator=(const ProgressKeeper&) = delete;

  // Queues one judged answer given at `atMs` (milliseconds since the Unix
  // epoch) on the instrument of progress number `instrument`; never waits
  // on the disk.
  void record(const JudgedAnswer& judged, qint64 atMs, int instrument);
  // Lends the memory states to `read` and returns true; false while they are
  // not loaded (the first call has the file opened for them, without
  // waiting) or the file cannot hold them. Never waits on the disk.
  bool readMemory(const std::function<void(const MemoryModel&)>& read);
  // Has the file opened, without waiting, so that the memory is ready by the first draw.
  void prepareMemory() {
    readMemory([](const MemoryModel&) {});
  }
  // Forgets every answer; whether the file was emptied.
  bool reset();
  // Writes what is queued and waits for it.
  void flush();
  // Writes what is queued, cancels a scan, and closes the file with its log
  // folded back in: the program is about to end. A later use opens it again.
  void close();

  AnswerStore& store();

 private:
  std::function<QString()> fileOf_;
  Notice notice_;
  // Notices come through it, so none arrives once the keeper is gone.
  QObject noticeContext_;
  std::unique_ptr<AnswerStore> store_;
  bool memoryAsked_ = false;
};

// The progress file's row for a judged answer given on the instrument of
// progress number `instrument`.
AnswerRecord recordOf(const JudgedAnswer& judged, qint64 atMs, int instrument);

}  // namespace fretlark
