#include "core/settings/settings.h"

#include <vector>

#include "core/platform/numbers.h"
#include "core/settings/ini_file.h"

namespace fretlark {

std::optional<NumberKey> findNumberKey(const QString& name) {
  for (const NumberKey& key : keys::Numbers)
    if (name.compare(QLatin1String(key.name), Qt::CaseInsensitive) == 0) return key;
  return std::nullopt;
}

std::optional<std::int16_t> Settings::stored(const NumberKey& key) const {
  const auto number = parseDecimal(readIni(kIniSection, QLatin1String(key.name), file_));
  if (!number || *number < -32768.5 || *number > 32767.5) return std::nullopt;
  const std::int16_t rounded = toInt16(*number);
  if (rounded < key.min || rounded > key.max) return std::nullopt;
  return rounded;
}

std::int16_t Settings::read(const NumberKey& key) const {
  return stored(key).value_or(key.firstRun);
}

QString Settings::read(const TextKey& key) const {
  return readIniText(kIniSection, QLatin1String(key.name), file_);
}

Settings::Entry::Entry(const NumberKey& key, std::int16_t value)
    : name_(key.name), text_(QByteArray::number(value)) {}

Settings::Entry::Entry(const TextKey& key, const QString& value) : name_(key.name) {
  // One line of text: a line break or other control character in a name
  // would end the value early or start a line of its own.
  QString line = value;
  for (QChar& c : line)
    if (c.category() == QChar::Other_Control) c = QLatin1Char(' ');
  text_ = line.trimmed().toUtf8();
}

bool Settings::write(std::initializer_list<Entry> entries) {
  std::vector<IniEntry> values;
  values.reserve(entries.size());
  for (const Entry& entry : entries) values.push_back({QLatin1String(entry.name_), entry.text_});
  return writeIni(file_, values);
}

}  // namespace fretlark
