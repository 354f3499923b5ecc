#include "core/platform/byte_text.h"

#include <cstdint>

namespace fretlark {

namespace {

constexpr char16_t kEscapeBase = 0xDC00;  // + a byte from 0x80 to 0xFF

// The length of the valid UTF-8 sequence at `at` and its code point, or 0.
int utf8Sequence(QByteArrayView bytes, qsizetype at, char32_t& code) {
  const auto byte = [&](qsizetype i) { return static_cast<std::uint8_t>(bytes[i]); };
  const std::uint8_t lead = byte(at);
  int length = 0;
  char32_t min = 0;
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  if ((lead & 0xE0) == 0xC0) {
    length = 2, code = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (at + length > bytes.size()) return 0;
  for (int i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  // Over-long forms, encoded surrogates and code points past Unicode's end
  // are not UTF-8.
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

bool isEscapedByte(char16_t c) {
  return c >= kEscapeBase + 0x80 && c <= kEscapeBase + 0xFF;
}

// Characters that change how the text around them shows, or show nothing.
bool isInvisibleFormat(char32_t c) {
  return c == 0x061C || c == 0x180E || (c >= 0x200B && c <= 0x200F) ||
         (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF ||
         (c >= 0xFFF9 && c <= 0xFFFB) || c == 0x00AD;
}

}  // namespace

QString textOfBytes(QByteArrayView bytes) {
  QString text;
  text.reserve(bytes.size());
  for (qsizetype at = 0; at < bytes.size();) {
    char32_t code = 0;
    const int length = utf8Sequence(bytes, at, code);
    if (length == 0) {
      text += QChar(static_cast<char16_t>(kEscapeBase + static_cast<std::uint8_t>(bytes[at])));
      ++at;
      continue;
    }
    text += QString::fromUcs4(&code, 1);
    at += length;
  }
  return text;
}

QByteArray bytesOfText(const QString& text) {
  QByteArray bytes;
  bytes.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (isEscapedByte(c.unicode())) {
      bytes += static_cast<char>(c.unicode() - kEscapeBase);
      continue;
    }
    qsizetype length = 1;
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) length = 2;
    // Any other lone surrogate becomes U+FFFD, as toUtf8 makes it.
    bytes += QStringView(text).mid(i, length).toUtf8();
    i += length - 1;
  }
  return bytes;
}

QString visibleText(const QString& text) {
  QString shown;
  shown.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (isEscapedByte(c)) {
      shown += QStringLiteral("<%1>")
                   .arg(static_cast<int>(c - kEscapeBase), 2, 16, QLatin1Char('0'))
                   .toUpper();
    } else if (c < 0x20) {
      shown += QChar(static_cast<char16_t>(0x2400 + c));  // the Control Pictures block
    } else if (c == 0x7F) {
      shown += QChar(char16_t{0x2421});
    } else if ((c >= 0x80 && c < 0xA0) || isInvisibleFormat(c)) {
      shown += QStringLiteral("<U+%1>").arg(static_cast<int>(c), 4, 16, QLatin1Char('0')).toUpper();
    } else {
      shown += text[i];
    }
  }
  return shown;
}

}  // namespace fretlark
