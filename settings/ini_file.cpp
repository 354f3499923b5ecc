#include "settings/ini_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
// Single-byte text in and out: the file is plain ANSI text, no conversion wanted.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION  // the templates are compiled here, header-only
#include <SimpleIni.h>     // CSimpleIniA matches names without regard to case

#include "app/study_state.h"
#include "platform/numbers.h"

namespace fretlark {

namespace {

// The program's settings file holds five short lines; anything far larger is
// not ours to parse or rewrite.
constexpr qint64 kMaxFileBytes = 1 << 20;
constexpr int kMaxValueChars = 126;

enum class Loaded { Ok, Missing, Unusable };

Loaded loadIni(CSimpleIniA& ini, const QString& file) {
  QFile in(file);
  if (!in.exists()) return Loaded::Missing;
  if (in.size() > kMaxFileBytes || !in.open(QIODevice::ReadOnly)) return Loaded::Unusable;
  const QByteArray bytes = in.readAll();
  if (in.error() != QFileDevice::NoError) return Loaded::Unusable;
  return ini.LoadData(bytes.constData(), static_cast<size_t>(bytes.size())) < 0 ? Loaded::Unusable
                                                                                : Loaded::Ok;
}

}  // namespace

QString ReadIni(const QString& section, const QString& key, const QString& file) {
  CSimpleIniA ini;
  if (loadIni(ini, file) != Loaded::Ok) return {};
  const char* value =
      ini.GetValue(section.toLatin1().constData(), key.toLatin1().constData(), nullptr);
  if (!value) return {};
  QString text = QString::fromLatin1(value);
  text.truncate(kMaxValueChars);
  return text;
}

bool WriteIni(StudyState& state) {
  CSimpleIniA ini;
  // A file we could not read is left alone rather than replaced by one line.
  if (loadIni(ini, state.IniFile) == Loaded::Unusable) return false;
  ini.SetSpaces(false);  // "Snd=0", as the file has always been written
  const QByteArray value = QByteArray::number(state.IniValue);
  ini.SetValue(kIniSection.toLatin1().constData(), state.IniKey.toLatin1().constData(),
               value.constData());
  std::string text;
  if (ini.Save(text) < 0) return false;
  // What is written must read back as written: a stray line the reader took
  // for a value (a byte-order mark before a section name, mid-file) can come
  // out in front of the file and turn into a section of its own.
  CSimpleIniA check;
  check.SetSpaces(false);
  std::string again;
  if (check.LoadData(text) < 0 || check.Save(again) < 0 || again != text) return false;

  QSaveFile out(state.IniFile);
  if (!out.open(QIODevice::WriteOnly)) return false;
  if (out.write(text.data(), static_cast<qint64>(text.size())) !=
      static_cast<qint64>(text.size())) {
    out.cancelWriting();
    return false;
  }
  return out.commit();
}

SettingRule settingRule(const QString& key) {
  const QString k = key.toLower();
  if (k == QLatin1String("snd")) return {0, -32768, 32767};  // 0 is on, anything else off
  if (k == QLatin1String("device")) return {0, 0, 32767};
  if (k == QLatin1String("sound")) return {24, 0, 127};  // nylon-string guitar
  if (k == QLatin1String("amount") || k == QLatin1String("minselect")) return {0, 0, 3};
  return {0, -32768, 32767};
}

std::int16_t ReadSetting(StudyState& state, const QString& key) {
  state.IniText = ReadIni(kIniSection, key, state.IniFile);
  const SettingRule rule = settingRule(key);
  std::int16_t value = rule.firstRun;
  if (const auto number = parseDecimal(state.IniText)) {
    const double n = *number;
    if (n >= -32768.5 && n <= 32767.5) {
      const std::int16_t rounded = toInt16(n);
      if (rounded >= rule.min && rounded <= rule.max) value = rounded;
    }
  }
  state.IniNumber = value;
  return value;
}

}  // namespace fretlark
