#include "core/settings/settings.h"

#include <vector>

#include "core/platform/byte_text.h"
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

namespace {

// A name goes into the file as one line that reads back byte for byte: a
// percent sign, control characters, spaces at either end (which the reader
// trims) and, in a name that is not UTF-8, every byte from 0x80 are written
// as %XX. Everything else is written as it is, so the file stays legible.
QByteArray escapedValue(const QString& value) {
  const QByteArray bytes = bytesOfText(value);
  const bool utf8 = textOfBytes(bytes) == QString::fromUtf8(bytes);
  qsizetype first = 0, last = bytes.size() - 1;
  while (first <= last && (bytes[first] == ' ')) ++first;
  while (last >= first && (bytes[last] == ' ')) --last;
  QByteArray text;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x20 || b == 0x7F || b == '%' || (b >= 0x80 && !utf8) || i < first || i > last)
      text += '%' + QByteArray::number(b, 16).rightJustified(2, '0').toUpper();
    else
      text += static_cast<char>(b);
  }
  return text;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// %XX back to its byte; a percent sign not followed by two hex digits (in a
// value written by hand or by an older version) stays as it is.
QByteArray unescapedValue(const QByteArray& text) {
  QByteArray bytes;
  bytes.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 &&
        hexDigit(text[i + 2]) >= 0) {
      bytes += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
      i += 2;
    } else {
      bytes += text[i];
    }
  }
  return bytes;
}

}  // namespace

QString Settings::read(const TextKey& key) const {
  const std::optional<QByteArray> raw = readIniBytes(kIniSection, QLatin1String(key.name), file_);
  if (!raw) return {};
  // Not UTF-8: a name typed into the file by hand in a single-byte encoding.
  if (textOfBytes(*raw) != QString::fromUtf8(*raw)) return QString::fromLatin1(*raw);
  return textOfBytes(unescapedValue(*raw));
}

Settings::Entry::Entry(const NumberKey& key, std::int16_t value)
    : name_(key.name), text_(QByteArray::number(value)) {}

Settings::Entry::Entry(const TextKey& key, const QString& value)
    : name_(key.name), text_(escapedValue(value)) {}

bool Settings::write(std::initializer_list<Entry> entries) {
  return write(std::vector<Entry>(entries));
}

bool Settings::write(const std::vector<Entry>& entries) {
  std::vector<IniEntry> values;
  values.reserve(entries.size());
  for (const Entry& entry : entries) values.push_back({QLatin1String(entry.name_), entry.text_});
  return writeIni(file_, values);
}

}  // namespace fretlark
