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

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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

// Makes each missing folder of `path` readable by its owner only: the
// history of someone's practice is nobody else's business.
bool makeOwnFolders(const QString& path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  const QStringList parts = absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  QString folder;
  for (const QString& part : parts) {
    folder += QLatin1Char('/') + part;
    const QByteArray native = QFile::encodeName(folder);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

// Why the progress file's place cannot hold it, or nothing when it can. A
// new file is made here, for its owner only; SQLite gives its log and index
// files the same mode.
QString placeProblem(const QString& file) {
  const QByteArray native = QFile::encodeName(file);
  struct stat entry {};
  if (::lstat(native.constData(), &entry) == 0) {
    struct stat target {};
    if (::stat(native.constData(), &target) != 0)
      return QStringLiteral("it is a link to a file that does not exist");
    if (!S_ISREG(target.st_mode)) return QStringLiteral("it is not a regular file");
    return {};
  }
  if (errno != ENOENT) return QString::fromLocal8Bit(std::strerror(errno));
  if (!makeOwnFolders(QFileInfo(file).absolutePath()))
    return QString::fromLocal8Bit(std::strerror(errno));
  const int fd =
      ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0 && errno != EEXIST) return QString::fromLocal8Bit(std::strerror(errno));
  if (fd >= 0) ::close(fd);
  return {};
}

QString newConnectionName() {
  static std::atomic<int> count{0};
  return QStringLiteral("fretlark-progress-%1").arg(count.fetch_add(1));
}

}  // namespace

ProgressFile::ProgressFile(QString file, Notice notice, int busyTimeoutMs, DayClock days)
    : file_(std::move(file)),
      notice_(std::move(notice)),
      busyTimeoutMs_(busyTimeoutMs),
      connection_(newConnectionName()),
      memory_(days) {}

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
    if (db.isValid() && db.isOpen()) {
      // The log folded back into the file, so that a copy of the file alone
      // holds every answer; the last connection to close removes the log.
      QSqlQuery(db).exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
      db.close();
    }
  }
  open_ = false;
  roomShort_ = false;
  memory_.forget();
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
  // Checked before SQLite opens it: a FIFO would block the worker for ever,
  // and a link to nowhere would make a file wherever it points.
  if (const QString problem = placeProblem(file_); !problem.isEmpty()) {
    tell(StoreFault::Unwritable,
         QStringLiteral("Your answers cannot be saved: %1 cannot be the progress file (%2).")
             .arg(QDir::toNativeSeparators(file_), problem));
    return false;
  }
  if (!db.open()) {
    fail(db.lastError());
    return false;
  }
  open_ = true;
  if (isOtherDatabase(db)) {
    close();
    tell(StoreFault::Unwritable,
         QStringLiteral("Your answers cannot be saved: %1 is another program's database, and "
                        "it is left as it is.")
             .arg(QDir::toNativeSeparators(file_)));
    return false;
  }
  if (const std::optional<QSqlError> error = prepareProgressFile(db)) {
    fail(*error);
    close();
    return false;
  }
  // The answers are what counts: the file is used without the memory states
  // when they cannot be read, and they are built again at the next open.
  std::optional<QSqlError> memoryError;
  memory_.load(db, memoryError);
  if (memoryError) fail(*memoryError);
  return open_;
}

bool ProgressFile::write(const std::deque<AnswerRecord>& batch) {
  if (writeOnce(batch)) return true;
  // A file found damaged while writing was set aside: the batch goes into the fresh one.
  return setAsideOnce_ && writeOnce(batch);
}

bool ProgressFile::writeOnce(const std::deque<AnswerRecord>& batch) {
  if (!open()) return false;
  QSqlDatabase db = database();
  // After a full disk the log is folded back and cut first: the room it
  // held is where the waiting answers fit.
  if (foldLogFirst_) {
    foldLogFirst_ = false;
    QSqlQuery(db).exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
  }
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
      "correct, response_ms, source, instrument) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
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
    query.addBindValue(a.instrument);
    if (!query.exec()) return failed(query);
  }
  const qint64 lastId = query.lastInsertId().toLongLong();
  query.finish();
  // The answers count, the states follow: states that cannot be written are
  // undone and the answers kept, and once the disk was full the answers go
  // alone, into what room there is, until the file is closed (each batch's
  // states would grow the log that must fit beside the file). The table is
  // then out of step: written whole with a later batch, or built again at
  // the next open.
  const bool withStates = !roomShort_;
  std::optional<QSqlError> memoryError;
  QSqlQuery(db).exec(QStringLiteral("SAVEPOINT memory"));
  std::optional<MemoryModel> staged = memory_.stage(db, batch, lastId, withStates, memoryError);
  if (memoryError) QSqlQuery(db).exec(QStringLiteral("ROLLBACK TO memory"));
  QSqlQuery(db).exec(QStringLiteral("RELEASE memory"));
  if (!control.exec(QStringLiteral("COMMIT"))) return failed(control);
  if (staged) memory_.publish(std::move(*staged), lastId, withStates && !memoryError);
  return true;
}

bool ProgressFile::removeAll() {
  if (!open()) return false;
  QSqlDatabase db = database();
  QSqlQuery query(db);
  std::optional<QSqlError> error;
  const bool emptied = query.exec(QStringLiteral("BEGIN IMMEDIATE")) &&
                       query.exec(QStringLiteral("DELETE FROM answers")) &&
                       memory_.clearTable(db, error) && query.exec(QStringLiteral("COMMIT"));
  if (!emptied) {
    if (!error) error = query.lastError();
    query.finish();
    QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    fail(*error);
    return false;
  }
  if (memory_.available()) memory_.emptied();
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
      foldLogFirst_ = true;
      roomShort_ = true;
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
