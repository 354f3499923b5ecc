#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace fretlark {

// What the microphone hears before the pitch is looked for: rumble below the
// instrument's lowest note is cut, and so is mains hum (50 and 60 Hz with
// their next three harmonics) through notches narrow enough to leave the
// notes beside them alone (a note a semitone from a notch loses under 2 dB
// of its fundamental; a hum line 0.2 Hz off its nominal frequency still
// loses 14 dB).
class InputFilter {
 public:
  InputFilter(unsigned sampleRate, double lowestHz);

  // Filters in place.
  void process(float* samples, std::size_t count);

 private:
  struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double z1 = 0, z2 = 0;
    float operator()(double x) {
      const double y = b0 * x + z1;
      z1 = b1 * x - a1 * y + z2;
      z2 = b2 * x - a2 * y;
      return float(y);
    }
  };
  static Biquad highPass(unsigned rate, double hz);
  static Biquad notch(unsigned rate, double hz, double q);

  std::array<Biquad, 2> highPass_;
  std::array<Biquad, 8> notches_;
};

// Takes a note that still rings out of the signal: the signal one period
// back, subtracted, cancels every harmonic of that period. A single-pitch
// detector hearing two notes reports their common period (a fifth gives the
// octave below the lower note); with the ringing one cancelled it hears the
// new one. A new note whose harmonics are all the old one's (its octave
// above) is cancelled with it.
class PeriodCanceller {
 public:
  explicit PeriodCanceller(std::size_t longestPeriod);
  // 0 passes the signal through.
  void setPeriod(double samples);
  double period() const { return period_; }
  void process(const float* in, float* out, std::size_t count);

 private:
  std::vector<float> history_;
  std::size_t at_ = 0;
  double period_ = 0;
};

}  // namespace fretlark
