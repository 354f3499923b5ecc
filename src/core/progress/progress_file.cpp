#include "core/progress/progress_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <atomic>

#include "core/progress/progress_schema.h"

namespace fretlark {

namespace {

// SQLite's primary result codes that tell the faults apart.
enum SqliteCode : int {
  kPerm = 3,
  kBusy = 5,
  kLocked = 6,
  kReadOnly = 8,
  kIoErr = 10,
  kCorrupt = 11,
  kFull = 13,
  kCantOpen = 14,
  kNotADb = 26,
};

QString newConnectionName() {
  static std::atomic<int> count{0};
  return QStringLiteral("fretlark-progress-%1").arg(count.fetch_add(1));
}

}  // namespace

ProgressFile::ProgressFile(QString file, Notice notice, int busyTimeoutMs)
    : file_(std::move(file)),
      notice_(std::move(notice)),
      busyTimeoutMs_(busyTimeoutMs),
      connection_(newConnectionName()) {}

ProgressFile::~ProgressFile() {
  QSqlDatabase::removeDatabase(connection_);
}

void ProgressFile::tell(StoreFault fault, const QString& text) {
  if (!told_.insert(fault).second) return;
  if (notice_) notice_(fault, text);
}

QSqlDatabase ProgressFile::database() const {
  return QSqlDatabase::database(connection_, false);
}

void ProgressFile::close() {
  {
    QSqlDatabase db = database();
    if (db.isValid()) db.close();
  }
  open_ = false;
}

bool ProgressFile::open() {
  if (open_) return true;
  setAsideOnce_ = false;
  if (openAndPrepare()) return true;
  // A corrupt file was set aside in the attempt: start the fresh one now.
  if (setAsideOnce_) {
    setAsideOnce_ = false;
    return openAndPrepare();
  }
  return false;
}

bool ProgressFile::openAndPrepare() {
  QSqlDatabase db = database();
  if (!db.isValid()) {
    db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db.setDatabaseName(file_);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs_));
  }
  QDir().mkpath(QFileInfo(file_).absolutePath());
  if (!db.open()) {
    fail(db.lastError());
    return false;
  }
  open_ = true;
  if (const std::optional<QSqlError> error = prepareProgressFile(db)) {
    fail(*error);
    close();
    return false;
  }
  return true;
}

bool ProgressFile::write(const std::deque<AnswerRecord>& batch) {
  if (writeOnce(batch)) return true;
  // A file found damaged while writing was set aside: the batch goes into the fresh one.
  return setAsideOnce_ && writeOnce(batch);
}

bool ProgressFile::writeOnce(const std::deque<AnswerRecord>& batch) {
  if (!open()) return false;
  QSqlDatabase db = database();
  // Ends the transaction a failed statement left open, and reports the failure.
  auto failed = [&](QSqlQuery& q) {
    const QSqlError error = q.lastError();
    q.finish();
    QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    fail(error);
    return false;
  };
  // Statements rather than the driver's transaction calls, which drop the
  // result code that tells a lock from a full disk.
  QSqlQuery control(db);
  if (!control.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
    const QSqlError error = control.lastError();
    control.finish();
    fail(error);
    return false;
  }
  QSqlQuery query(db);
  query.prepare(QStringLiteral(
      "INSERT INTO answers (at_ms, study, staff_entry, midi_note, fret, string_row, answer, "
      "correct, response_ms, source) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
  for (const AnswerRecord& a : batch) {
    query.addBindValue(a.atMs);
    query.addBindValue(static_cast<int>(a.study));
    query.addBindValue(a.staffEntry);
    query.addBindValue(a.midiNote);
    query.addBindValue(a.fret);
    query.addBindValue(a.stringRow);
    query.addBindValue(a.answer.isNull() ? QStringLiteral("") : a.answer);
    query.addBindValue(a.correct ? 1 : 0);
    query.addBindValue(a.responseMs);
    query.addBindValue(static_cast<int>(a.source));
    if (!query.exec()) return failed(query);
  }
  query.finish();
  if (!control.exec(QStringLiteral("COMMIT"))) return failed(control);
  return true;
}

bool ProgressFile::removeAll() {
  if (!open()) return false;
  QSqlQuery query(database());
  if (!query.exec(QStringLiteral("DELETE FROM answers"))) {
    fail(query.lastError());
    return false;
  }
  return true;
}

void ProgressFile::fail(const QSqlError& error) {
  const QString name = QDir::toNativeSeparators(file_);
  const QString detail = error.text();
  switch (error.nativeErrorCode().toInt() & 0xff) {
    case kBusy:
    case kLocked:
      tell(StoreFault::Locked,
           QStringLiteral("Your answers are not saved for now: another running copy of Fretlark "
                          "is using the progress file %1. They are kept and saved once it is free.")
               .arg(name));
      return;
    case kCorrupt:
    case kNotADb:
      close();
      setAside();
      return;
    case kFull:
    case kIoErr:
      tell(StoreFault::Full,
           QStringLiteral("Your answers could not be saved to %1: the disk may be full (%2). "
                          "They are kept and saved once there is room.")
               .arg(name, detail));
      return;
    case kPerm:
    case kReadOnly:
    case kCantOpen:
    default:
      tell(StoreFault::Unwritable,
           QStringLiteral("Your answers cannot be saved: %1 cannot be written (%2).")
               .arg(name, detail));
      return;
  }
}

void ProgressFile::setAside() {
  const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString aside = file_ + QStringLiteral(".damaged-") + stamp;
  for (int n = 2; QFileInfo::exists(aside); ++n)
    aside = file_ + QStringLiteral(".damaged-%1-%2").arg(stamp).arg(n);
  if (!QFile::rename(file_, aside)) {
    tell(StoreFault::Unwritable,
         QStringLiteral("The progress file %1 is damaged and could not be set aside; your "
                        "answers are not saved.")
             .arg(QDir::toNativeSeparators(file_)));
    return;
  }
  // The log and index files belong to the damaged file and go along with it.
  for (const char* suffix : {"-wal", "-shm"})
    if (QFileInfo::exists(file_ + QLatin1String(suffix)))
      QFile::rename(file_ + QLatin1String(suffix), aside + QLatin1String(suffix));
  setAsideOnce_ = true;
  tell(StoreFault::Corrupt,
       QStringLiteral("The progress file was damaged. It was kept as %1 and a new one started.")
           .arg(QDir::toNativeSeparators(aside)));
}

}  // namespace fretlark
