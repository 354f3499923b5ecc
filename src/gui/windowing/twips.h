#pragma once

#include <QPoint>
#include <QRect>
#include <cmath>

namespace fretlark {

// Every position and size of the window designs is in twips. This is the one
// place where they become logical pixels; Qt scales those for high-density
// screens.
inline constexpr double kTwipsPerPixel = 15.0;

inline int twipsToPx(double twips) {
  return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}
inline double pxToTwips(double px) {
  return px * kTwipsPerPixel;
}

inline QRect twipsRect(double left, double top, double width, double height) {
  const int l = twipsToPx(left), t = twipsToPx(top);
  // Size from the rounded edges, so that neighbours meet without gaps.
  return QRect(l, t, twipsToPx(left + width) - l, twipsToPx(top + height) - t);
}

inline QPoint twipsPoint(double x, double y) {
  return QPoint(twipsToPx(x), twipsToPx(y));
}

}  // namespace fretlark
