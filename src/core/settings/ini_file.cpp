#include "core/settings/ini_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryFile>
#include <cstdio>
#include <list>
#include <optional>
// Single-byte text in and out: the file is plain ANSI text, no conversion wanted.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION  // the templates are compiled here, header-only
#include <SimpleIni.h>     // CSimpleIniA matches names without regard to case

namespace fretlark {

namespace {

// The program's settings file holds five short lines; anything far larger is
// not ours to parse or rewrite.
constexpr qint64 kMaxFileBytes = 1 << 20;
constexpr int kMaxValueChars = 126;

enum class Loaded { Ok, Missing, Unusable };

// How the file's text is stored. Some editors save settings as UTF-16 with a
// byte-order mark; the parser takes single-byte text, so such a file is read
// as UTF-8 and written back as it came.
enum class Encoding { Bytes, Utf16LE, Utf16BE };

struct IniFile {
  CSimpleIniA ini;
  Encoding encoding = Encoding::Bytes;
};

// The file's text as the parser takes it; nothing when it is not text.
std::optional<QByteArray> decode(const QByteArray& bytes, Encoding& encoding) {
  encoding = Encoding::Bytes;
  if (bytes.startsWith("\xFF\xFE"))
    encoding = Encoding::Utf16LE;
  else if (bytes.startsWith("\xFE\xFF"))
    encoding = Encoding::Utf16BE;
  if (encoding == Encoding::Bytes) {
    // NUL bytes: UTF-16 without a mark, or no text at all.
    if (bytes.contains('\0')) return std::nullopt;
    return bytes;
  }
  if (bytes.size() % 2 != 0) return std::nullopt;
  QStringDecoder decoder(
      encoding == Encoding::Utf16LE ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
      QStringConverter::Flag::Stateless);
  const QString text = decoder.decode(QByteArrayView(bytes).sliced(2));
  if (decoder.hasError() || !text.isValidUtf16() || text.contains(QChar(0))) return std::nullopt;
  return text.toUtf8();
}

QByteArray encode(const std::string& text, Encoding encoding) {
  if (encoding == Encoding::Bytes)
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
  const bool le = encoding == Encoding::Utf16LE;
  QStringEncoder encoder(le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                         QStringConverter::Flag::Stateless);
  QByteArray out = le ? QByteArray("\xFF\xFE", 2) : QByteArray("\xFE\xFF", 2);
  out += encoder.encode(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  return out;
}

Loaded loadIni(IniFile& file, const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return Loaded::Missing;
  // A pipe or a device would keep the open call waiting for ever, and a folder
  // is no file: none is read, and none is written over.
  if (!info.isFile()) return Loaded::Unusable;
  QFile in(path);
  if (in.size() > kMaxFileBytes || !in.open(QIODevice::ReadOnly)) return Loaded::Unusable;
  const QByteArray bytes = in.readAll();
  if (in.error() != QFileDevice::NoError) return Loaded::Unusable;
  const std::optional<QByteArray> text = decode(bytes, file.encoding);
  if (!text) return Loaded::Unusable;
  return file.ini.LoadData(text->constData(), static_cast<size_t>(text->size())) < 0
             ? Loaded::Unusable
             : Loaded::Ok;
}

}  // namespace

std::optional<QByteArray> readIniBytes(const QString& section, const QString& key,
                                       const QString& file) {
  IniFile ini;
  if (loadIni(ini, file) != Loaded::Ok) return std::nullopt;
  const char* value =
      ini.ini.GetValue(section.toLatin1().constData(), key.toLatin1().constData(), nullptr);
  if (!value) return std::nullopt;
  return QByteArray(value);
}

QString readIni(const QString& section, const QString& key, const QString& file) {
  const std::optional<QByteArray> value = readIniBytes(section, key, file);
  if (!value) return {};
  QString text = QString::fromLatin1(*value);
  text.truncate(kMaxValueChars);
  return text;
}

namespace {

// Puts `bytes` in place of `path` in one step: a temporary file beside it,
// written and synced, then renamed over it. Unlike QSaveFile this never
// follows a symbolic link: the rename replaces the link itself.
bool replaceFile(const QString& path, const QByteArray& bytes) {
  const QByteArray native = QFile::encodeName(path);
  struct stat old {};
  const bool regular = ::lstat(native.constData(), &old) == 0 && S_ISREG(old.st_mode);
  const mode_t mode = regular ? (old.st_mode & 07777) : (S_IRUSR | S_IWUSR);
  // A file made read-only stays as it is, as its owner asked.
  if (regular && ::access(native.constData(), W_OK) != 0) return false;

  // QTemporaryFile makes it 0600, so nothing is readable before its mode is set.
  QTemporaryFile temporary(QFileInfo(path).absolutePath() + QStringLiteral("/.Setup.ini.XXXXXX"));
  if (!temporary.open()) return false;
  const int fd = temporary.handle();
  const bool written = temporary.write(bytes) == bytes.size() && temporary.flush() &&
                       ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
  if (!written) return false;
  temporary.close();
  if (std::rename(QFile::encodeName(temporary.fileName()).constData(), native.constData()) != 0)
    return false;
  temporary.setAutoRemove(false);
  return true;
}

bool isSymLink(const QString& path) {
  struct stat info {};
  return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

}  // namespace

bool writeIni(const QString& path, const std::vector<IniEntry>& entries) {
  IniFile file;
  CSimpleIniA& ini = file.ini;
  // A file we could not read is left alone rather than replaced by one line.
  if (loadIni(file, path) == Loaded::Unusable) return false;
  if (isSymLink(path)) {
    // The link becomes a file of the program's own: of what it pointed to,
    // only the program's section comes along, never another file's lines.
    CSimpleIniA::TNamesDepend sections;
    ini.GetAllSections(sections);
    std::list<std::string> others;
    for (const auto& section : sections)
      if (kIniSection.compare(QString::fromUtf8(section.pItem), Qt::CaseInsensitive) != 0)
        others.emplace_back(section.pItem);
    for (const std::string& section : others) ini.Delete(section.c_str(), nullptr);
  }
  ini.SetSpaces(false);  // "Snd=0", as the file has always been written
  for (const IniEntry& entry : entries)
    ini.SetValue(kIniSection.toLatin1().constData(), entry.key.toLatin1().constData(),
                 entry.text.constData());
  std::string text;
  if (ini.Save(text) < 0) return false;
  // What is written must read back as written: a stray line the reader took
  // for a value (a byte-order mark before a section name, mid-file) can come
  // out in front of the file and turn into a section of its own.
  CSimpleIniA check;
  check.SetSpaces(false);
  std::string again;
  if (check.LoadData(text) < 0 || check.Save(again) < 0 || again != text) return false;

  const QByteArray bytes = encode(text, file.encoding);
  // Nor may it read in another encoding: a key without a section, written
  // first, could start the file with what reads as a UTF-16 byte-order mark.
  Encoding readAs = Encoding::Bytes;
  const std::optional<QByteArray> back = decode(bytes, readAs);
  if (!back || readAs != file.encoding ||
      *back != QByteArrayView(text.data(), static_cast<qsizetype>(text.size())))
    return false;
  return replaceFile(path, bytes);
}

}  // namespace fretlark
