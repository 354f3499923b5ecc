#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace fretlark {

// Reads a WAV file a block at a time, as mono: 8-, 16-, 24- and 32-bit PCM
// and 32- and 64-bit float, any number of channels (averaged), any rate.
// A file that is no WAV, or is cut short, gives a clear error, never a crash;
// a data chunk longer than the file is read as far as the file goes.
class WavReader {
 public:
  // False with error() when the file cannot be read as WAV.
  bool open(const std::string& path);
  unsigned sampleRate() const { return rate_; }
  unsigned channels() const { return channels_; }
  std::uint64_t frames() const { return frames_; }
  // Up to `count` mono samples into `out`; how many came (0 at the end).
  std::size_t read(float* out, std::size_t count);
  const std::string& error() const { return error_; }

 private:
  std::ifstream file_;
  unsigned rate_ = 0, channels_ = 0, bits_ = 0;
  bool float_ = false;
  std::uint64_t frames_ = 0, framesLeft_ = 0;
  std::vector<char> buffer_;
  std::string error_;
};

// Writes mono samples as a 16-bit PCM WAV file, through a temporary file
// renamed into place, so that a failure leaves no half file. False with
// `error` set when it cannot.
bool writeWav(const std::string& path, unsigned sampleRate, const std::vector<float>& samples,
              std::string& error);

}  // namespace fretlark
