#pragma once

#include <QString>
#include <cmath>
#include <cstdint>
#include <optional>

namespace fretlark {

// The nearest 16-bit integer, ties to the even one (2.5 gives 2, 3.5 gives 4).
// Values beyond the 16-bit range saturate; callers check the range first.
inline std::int16_t toInt16(double value) {
  if (std::isnan(value)) return 0;
  const double r = std::nearbyint(value);  // default rounding mode: ties to even
  if (r > 32767.0) return 32767;
  if (r < -32768.0) return -32768;
  return static_cast<std::int16_t>(r);
}

// A decimal number as the settings file holds it ("3", "-1", " 2.5 "), or
// nothing for empty text, garbage or a value that is not finite.
std::optional<double> parseDecimal(const QString& text);

// Number text with a leading blank for values of 0 or more (" 7"), "-" otherwise.
QString numberText(long value);

}  // namespace fretlark
