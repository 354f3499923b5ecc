#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace fretlark {

inline const QString kIniSection = QStringLiteral("TonewellSetup");

// The value text of `key` in `section` of `file`, names matched without regard
// to case; empty when the file, the section or the key is missing, or when
// the file is not a regular file or not text. Single-byte text and UTF-16 with
// a byte-order mark are read. At most 126 characters of a value arrive.
QString readIni(const QString& section, const QString& key, const QString& file);

// The whole value of `key` in `section` of `file`, as its bytes stand in the
// file (UTF-8 for a file stored as UTF-16); nothing when readIni would give
// the empty text for want of a file, a section or a key. No length limit:
// names kept in the file are read back whole.
std::optional<QByteArray> readIniBytes(const QString& section, const QString& key,
                                       const QString& file);

// One value to write: the key's name and its text as it goes into the file.
struct IniEntry {
  QString key;
  QByteArray text;
};

// Writes the entries into the program's section of `file`, all in one go. The
// file is replaced atomically, in the encoding it had; when it cannot be
// written, or cannot be read as settings (not a regular file, not text), it is
// left as it is and the choices are simply not kept. Returns whether it was
// written.
//
// A new file is readable by its owner alone (0600); an existing one keeps its
// mode. A symbolic link is never written through: the link itself is replaced
// by a file of its own holding the program's section as the link showed it,
// and the file it pointed to stays as it was.
bool writeIni(const QString& file, const std::vector<IniEntry>& entries);

}  // namespace fretlark
