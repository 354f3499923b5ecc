#pragma once

#include <QString>
#include <QStringList>
#include <array>

namespace fretlark {

// The program's own copy of the 128 General MIDI program names, program 0
// first. The Sounds list falls back on it when genmidi.txt cannot be read.
const std::array<const char*, 128>& builtInInstrumentNames();

// The entries of the Sounds list: the lines of genmidi.txt in the program
// directory `appPath`, or else in the installed data folder that belongs to
// it, line n naming program n - 1.
// - A line ends at a carriage return (a line feed right after it belongs to
//   the same line end) or at a lone line feed, so files written on either kind
//   of system read alike. A line end at the very end of the file adds no
//   entry; blank lines in between are entries.
// - Only the first 128 lines become entries (program numbers run 0 to 127);
//   reading stops there, so an oversized file costs nothing.
// - The text is single-byte and shown as it stands.
// - A missing, unreadable or empty file in both places gives the built-in
//   names.
QStringList loadSoundList(const QString& appPath);

}  // namespace fretlark
