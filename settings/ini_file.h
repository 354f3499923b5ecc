#pragma once

#include <QString>
#include <cstdint>

namespace fretlark {

struct StudyState;

inline const QString kIniSection = QStringLiteral("TonewellSetup");

// The value text of `key` in `section` of `file`, names matched without regard
// to case; empty when the file, the section or the key is missing, or when
// the file is not a regular file or not text. Single-byte text and UTF-16 with
// a byte-order mark are read. At most 126 characters of a value arrive.
QString ReadIni(const QString& section, const QString& key, const QString& file);

// Writes IniKey = IniValue into the program's section of IniFile, as decimal
// text. The file is replaced atomically, in the encoding it had; when it cannot
// be written, or cannot be read as settings (not a regular file, not text),
// it is left as it is and the choice is simply not kept. Returns whether it
// was written.
bool WriteIni(StudyState& state);

// What start-up and the windows read: IniText gets the stored text, IniNumber
// the number it holds, or the first-run default when the value is missing, not
// a number, or not one its use accepts.
std::int16_t ReadSetting(StudyState& state, const QString& key);

// The first-run value of a key, and the range its users accept.
struct SettingRule {
  std::int16_t firstRun;
  int min;
  int max;
};
SettingRule settingRule(const QString& key);

}  // namespace fretlark
