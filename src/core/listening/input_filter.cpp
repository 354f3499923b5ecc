#include "core/listening/input_filter.h"

#include <cmath>
#include <numbers>

namespace fretlark {
namespace {

// Wide enough for the mains' own wander, narrow enough for the notes.
constexpr double kNotchQ = 30;
constexpr double kMains[] = {50, 60};

}  // namespace

InputFilter::Biquad InputFilter::highPass(unsigned rate, double hz) {
  // RBJ's high-pass with Q = 1/sqrt(2): two of them make a 4th-order
  // Butterworth-like slope of 24 dB an octave.
  const double w = 2 * std::numbers::pi * hz / rate;
  const double alpha = std::sin(w) / (2 * std::numbers::sqrt2 / 2);
  const double c = std::cos(w), a0 = 1 + alpha;
  Biquad f;
  f.b0 = (1 + c) / 2 / a0;
  f.b1 = -(1 + c) / a0;
  f.b2 = (1 + c) / 2 / a0;
  f.a1 = -2 * c / a0;
  f.a2 = (1 - alpha) / a0;
  return f;
}

InputFilter::Biquad InputFilter::notch(unsigned rate, double hz, double q) {
  const double w = 2 * std::numbers::pi * hz / rate;
  const double alpha = std::sin(w) / (2 * q);
  const double c = std::cos(w), a0 = 1 + alpha;
  Biquad f;
  f.b0 = 1 / a0;
  f.b1 = -2 * c / a0;
  f.b2 = 1 / a0;
  f.a1 = -2 * c / a0;
  f.a2 = (1 - alpha) / a0;
  return f;
}

InputFilter::InputFilter(unsigned sampleRate, double lowestHz) {
  // Half an octave under the lowest note its fundamental is still whole.
  const double cut = lowestHz / std::numbers::sqrt2;
  highPass_ = {highPass(sampleRate, cut), highPass(sampleRate, cut)};
  std::size_t i = 0;
  for (double mains : kMains)
    for (int harmonic = 1; harmonic <= 4; ++harmonic)
      notches_[i++] = notch(sampleRate, mains * harmonic, kNotchQ);
}

void InputFilter::process(float* samples, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    double x = samples[i];
    for (Biquad& f : highPass_) x = f(x);
    for (Biquad& f : notches_) x = f(x);
    samples[i] = float(x);
  }
}

PeriodCanceller::PeriodCanceller(std::size_t longestPeriod) : history_(longestPeriod + 2, 0.f) {}

void PeriodCanceller::setPeriod(double samples) {
  period_ = samples >= 1 && samples < double(history_.size() - 1) ? samples : 0;
}

void PeriodCanceller::process(const float* in, float* out, std::size_t count) {
  const std::size_t size = history_.size();
  const std::size_t whole = std::size_t(period_);
  const float frac = float(period_ - double(whole));
  for (std::size_t i = 0; i < count; ++i) {
    const float x = in[i];
    history_[at_] = x;
    if (period_ > 0) {
      // The sample `period_` back, between two stored ones.
      const float a = history_[(at_ + size - whole) % size];
      const float b = history_[(at_ + size - whole - 1) % size];
      out[i] = 0.5f * (x - (a + frac * (b - a)));
    } else {
      out[i] = x;
    }
    at_ = (at_ + 1) % size;
  }
}

}  // namespace fretlark
