/*
 * Maps a knowledge value from 0 to 1 onto the nine sampled colours by linear interpolation between
 * neighbours. It adds a fixed grey for positions without answers and a black-or-white text choice
 * based on relative luminance.
 */
#include "gui/windows/progress/heat_palette.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace fretlark {

namespace {

// Viridis sampled at nine even steps.
constexpr std::array<std::array<int, 3>, 9> kViridis = {{
    {0x44, 0x01, 0x54},
    {0x47, 0x2c, 0x7a},
    {0x3b, 0x52, 0x8b},
    {0x2c, 0x72, 0x8e},
    {0x21, 0x91, 0x8c},
    {0x28, 0xae, 0x80},
    {0x5e, 0xc9, 0x62},
    {0xad, 0xdc, 0x30},
    {0xfd, 0xe7, 0x25},
}};

}  // namespace

QColor knowledgeColour(double knowledge) {
  // A non-finite value is treated as 0, and anything outside 0 to 1 is clamped.
  const double x =
      std::clamp(std::isfinite(knowledge) ? knowledge : 0.0, 0.0, 1.0) * (kViridis.size() - 1);
  // i stops at 7, so knowledge 1 (x = 8) uses the last pair with t = 1; knowledge 0.55 gives x
  // 4.4, i 4 and t 0.4.
  const std::size_t i = std::min<std::size_t>(static_cast<std::size_t>(x), kViridis.size() - 2);
  const double t = x - static_cast<double>(i);
  auto mix = [&](int c) {
    return static_cast<int>(std::lround(kViridis[i][c] * (1 - t) + kViridis[i + 1][c] * t));
  };
  return QColor(mix(0), mix(1), mix(2));
}

QColor noAnswersColour() {
  return QColor(0xd8, 0xd8, 0xd8);
}

QColor colourFor(const std::optional<double>& knowledge) {
  return knowledge ? knowledgeColour(*knowledge) : noAnswersColour();
}

QColor textColourOn(const QColor& background) {
  const double luminance =
      0.2126 * background.redF() + 0.7152 * background.greenF() + 0.0722 * background.blueF();
  return luminance > 0.45 ? QColor(Qt::black) : QColor(Qt::white);
}

}  // namespace fretlark
