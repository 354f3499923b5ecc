/*
 * Reads settings-file decimals through a strict pattern before Qt's conversion, and writes
 * integers with a sign column.
 */
#include "core/platform/numbers.h"

#include <QRegularExpression>

namespace fretlark {

std::optional<double> parseDecimal(const QString& text) {
  static const QRegularExpression pattern(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
  // The pattern admits no exponent, so "1e5" fails, and the 64-character cap bounds the regex
  // work.
  if (text.size() > 64 || !pattern.match(text).hasMatch()) return std::nullopt;
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

QString numberText(long value) {
  return value >= 0 ? QStringLiteral(" %1").arg(value) : QString::number(value);
}

}  // namespace fretlark
