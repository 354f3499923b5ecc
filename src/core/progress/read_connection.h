#pragma once

#include <QSqlDatabase>
#include <QString>

namespace fretlark {

// A connection of its own that only reads the progress file, for as long as
// the object lives, on the thread that made it. Reading beside the writer is
// what the write-ahead log allows: neither waits for the other.
class ReadConnection {
 public:
  // AsItStands: the file alone, for a folder where SQLite cannot make the
  // index file the log needs (a read-only one); a log left beside it is not read.
  enum class Mode { Shared, AsItStands };
  explicit ReadConnection(const QString& file, Mode mode = Mode::Shared);
  ~ReadConnection();
  ReadConnection(const ReadConnection&) = delete;
  ReadConnection& operator=(const ReadConnection&) = delete;

  // Open, or nothing could be read.
  bool isOpen() const;
  QSqlDatabase database() const;

 private:
  QString name_;
};

}  // namespace fretlark
