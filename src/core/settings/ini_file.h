#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace fretlark {

inline const QString kIniSection = QStringLiteral("TonewellSetup");

// The value text of `key` in `section` of `file`, names matched without regard
// to case; empty when the file, the section or the key is missing, or when
// the file is not a regular file or not text. Single-byte text and UTF-16 with
// a byte-order mark are read. At most 126 characters of a value arrive.
QString readIni(const QString& section, const QString& key, const QString& file);

// The value of `key` in `section` of `file` as text written by a program of
// today: UTF-8 when it is valid UTF-8, single-byte text otherwise. The same
// limits as readIni hold.
QString readIniText(const QString& section, const QString& key, const QString& file);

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
bool writeIni(const QString& file, const std::vector<IniEntry>& entries);

}  // namespace fretlark
