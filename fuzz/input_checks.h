#pragma once

// What must hold for any bytes the program reads from its two text files.
// The fuzz targets run these on generated input; the normal test suite runs
// them on every file kept under tests/data/fuzz-regressions.

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <string>

#include "core/settings/ini_file.h"
#include "core/settings/settings.h"
#include "core/sound/instrument_names.h"

namespace fretlark::fuzz {

inline bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// `bytes` as Setup.ini in `dir`: the start-up path reads every key without
// harm and gets a usable value; then one choice is written, and the file
// still parses, holds that value and keeps every other setting it held.
// Returns what went wrong; empty when everything held.
inline std::string CheckSettingsFile(const QString& dir, const QByteArray& bytes) {
  const QString path = dir + QStringLiteral("/Setup.ini");
  if (!writeFile(path, bytes)) return {};  // nothing to check without the file
  const Settings settings(path);

  std::map<QString, QString> held;
  for (const NumberKey& rule : keys::Numbers) {
    const std::string name = rule.name;
    const QString key = QString::fromLatin1(rule.name);
    const std::int16_t value = settings.read(rule);
    if (value != rule.firstRun && (value < rule.min || value > rule.max))
      return name + " read as " + std::to_string(value) + ", outside what its users take";
    const std::optional<std::int16_t> stored = settings.stored(rule);
    if (stored ? *stored != value : value != rule.firstRun)
      return name + ": the stored value disagrees with the value read";
    const QString text = readIni(kIniSection, key, path);
    if (text.size() > 126) return name + ": more than 126 characters arrived";
    held[key.toLower()] = text;
  }
  const QString deviceName = settings.read(keys::DeviceName);
  if (deviceName.size() > 126) return "DeviceName: more than 126 characters arrived";
  held[QStringLiteral("devicename")] = readIni(kIniSection, QStringLiteral("DeviceName"), path);

  // One of the five keys, with a value taken from the input.
  static const std::array<const char*, 5> kWriteKeys = {"Snd", "Device", "Sound", "Amount",
                                                        "MinSelect"};
  const unsigned mix = bytes.isEmpty() ? 0u : static_cast<unsigned char>(bytes.back());
  const NumberKey written =
      *findNumberKey(QString::fromLatin1(kWriteKeys[mix % kWriteKeys.size()]));
  const QString key = QString::fromLatin1(written.name);
  const std::int16_t value = static_cast<std::int16_t>(
      bytes.size() >= 3
          ? (static_cast<unsigned char>(bytes[0]) << 8 | static_cast<unsigned char>(bytes[1]))
          : mix);
  if (!Settings(path).write(written, value)) {
    // A file the program could not use is left exactly as it was.
    if (readFile(path) != bytes) return "a refused write changed the file";
    return {};
  }
  const QString stored = readIni(kIniSection, key, path);
  if (stored != QString::number(value))
    return key.toStdString() + "=" + std::to_string(value) + " was written but \"" +
           stored.toStdString() + "\" reads back";
  for (const auto& [other, text] : held) {
    if (other == key.toLower()) continue;
    const QString now = readIni(kIniSection, other, path);
    if (now != text)
      return "writing " + key.toStdString() + " changed " + other.toStdString() + " from \"" +
             text.toStdString() + "\" to \"" + now.toStdString() + "\"";
  }
  return {};
}

// `bytes` as genmidi.txt in `dir`: the Sounds list holds one entry per line
// (a line ends at CR, CR LF or LF; a line end at the very end adds nothing),
// at most 128 of them, each cut to 255 characters, and never nothing at all:
// a file without a line gives the built-in names.
inline std::string CheckInstrumentList(const QString& dir, const QByteArray& bytes) {
  if (!writeFile(dir + QStringLiteral("/genmidi.txt"), bytes)) return {};
  const QStringList list = loadSoundList(dir);

  QString text = QString::fromLatin1(bytes);
  text.replace(QRegularExpression(QStringLiteral("\r\n|\r")), QStringLiteral("\n"));
  QStringList expected = text.split(QLatin1Char('\n'));
  if (expected.last().isEmpty()) expected.removeLast();
  if (expected.size() > 128) expected = expected.mid(0, 128);
  for (QString& line : expected) line.truncate(255);
  if (expected.isEmpty())
    for (const char* name : builtInInstrumentNames()) expected.append(QString::fromLatin1(name));

  if (list.size() > 128) return "more than 128 entries: " + std::to_string(list.size());
  if (list.isEmpty()) return "an empty Sounds list";
  if (list.size() != expected.size())
    return std::to_string(list.size()) + " entries where the file has " +
           std::to_string(expected.size());
  for (qsizetype i = 0; i < list.size(); ++i)
    if (list[i] != expected[i])
      return "entry " + std::to_string(i) + " is \"" + list[i].toStdString() +
             "\", the line is \"" + expected[i].toStdString() + "\"";
  return {};
}

}  // namespace fretlark::fuzz
