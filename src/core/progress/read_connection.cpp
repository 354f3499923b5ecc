/*
 * Opens a connection to the progress file that only reads, under a name no other reader has, and
 * removes it when the object goes; database() fetches it by that name.
 */
#include "core/progress/read_connection.h"

#include <QUrl>
#include <atomic>

namespace fretlark {

ReadConnection::ReadConnection(const QString& file, Mode mode) {
  static std::atomic<int> count{0};
  // Each reader counts up to a name of its own, so readers made at once never share one Qt
  // connection.
  name_ = QStringLiteral("fretlark-progress-reader-%1").arg(count.fetch_add(1));
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
  if (mode == Mode::AsItStands) {
    // The URI form with immutable=1 reads the file alone and makes no file beside it.
    db.setDatabaseName(QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded) +
                       QStringLiteral("?immutable=1"));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
  } else {
    db.setDatabaseName(file);
    // A locked file is waited on for up to 2000 ms before a read fails.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=2000"));
  }
  db.open();
}

ReadConnection::~ReadConnection() {
  {
    // The handle goes out of scope first, so no copy of the connection is left when it is removed.
    QSqlDatabase db = database();
    if (db.isOpen()) db.close();
  }
  QSqlDatabase::removeDatabase(name_);
}

bool ReadConnection::isOpen() const {
  return database().isOpen();
}

QSqlDatabase ReadConnection::database() const {
  return QSqlDatabase::database(name_, false);
}

}  // namespace fretlark
