/*
 * Reads PCM and float WAV files as mono float samples, and writes mono 16-bit PCM ones. open()
 * walks the RIFF chunks up to the data chunk, recording the format, channels, rate and sample
 * size, and leaves the stream at the first sample. read() then decodes successive frames from
 * there, averaging each frame's channels. writeWav() stands apart from the reader.
 */
#include "core/listening/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace fretlark {
namespace {

// Little-endian field readers: RIFF stores every multi-byte number lowest byte first.
std::uint32_t le32(const unsigned char* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}
std::uint16_t le16(const unsigned char* p) {
  return std::uint16_t(p[0] | p[1] << 8);
}

// Format tags of the fmt chunk; the extensible tag defers to a subformat.
constexpr std::uint16_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;

}  // namespace

bool WavReader::open(const std::string& path) {
  error_.clear();
  file_.close();
  file_.clear();
  file_.open(path, std::ios::binary);
  if (!file_) {
    error_ = "cannot open " + path;
    return false;
  }
  // The file's full size bounds the data chunk later, when its stated length runs past the end.
  file_.seekg(0, std::ios::end);
  const std::uint64_t size = std::uint64_t(file_.tellg());
  file_.seekg(0);
  unsigned char head[12];
  if (!file_.read(reinterpret_cast<char*>(head), 12) || std::memcmp(head, "RIFF", 4) != 0 ||
      std::memcmp(head + 8, "WAVE", 4) != 0) {
    error_ = path + " is not a WAV file";
    return false;
  }
  bool haveFormat = false;
  std::uint16_t format = 0;
  // Each pass reads one chunk header and skips any chunk it does not know. The loop ends only at
  // the data chunk or at a failure.
  while (true) {
    unsigned char chunk[8];
    if (!file_.read(reinterpret_cast<char*>(chunk), 8)) {
      error_ = path + (haveFormat ? " has no sound data" : " has no format chunk");
      return false;
    }
    const std::uint32_t length = le32(chunk + 4);
    const std::uint64_t at = std::uint64_t(file_.tellg());
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      unsigned char fmt[40] = {};
      // Only the first 40 bytes are kept. The seek below uses the stated length, so a longer
      // format chunk is still skipped whole.
      if (length < 16 ||
          !file_.read(reinterpret_cast<char*>(fmt), std::min<std::uint32_t>(length, 40))) {
        error_ = path + " has a broken format chunk";
        return false;
      }
      format = le16(fmt);
      channels_ = le16(fmt + 2);
      rate_ = le32(fmt + 4);
      bits_ = le16(fmt + 14);
      // The extensible format names the real one in its subformat's first bytes.
      if (format == kExtensible && length >= 26) format = le16(fmt + 24);
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) {
        error_ = path + " has its sound data before its format";
        return false;
      }
      float_ = format == kFloat;
      const bool known =
          (format == kPcm && (bits_ == 8 || bits_ == 16 || bits_ == 24 || bits_ == 32)) ||
          (format == kFloat && (bits_ == 32 || bits_ == 64));
      if (!known) {
        error_ = path + ": this kind of WAV (format " + std::to_string(format) + ", " +
                 std::to_string(bits_) + " bits) is not read; use PCM or float samples";
        return false;
      }
      if (channels_ == 0 || rate_ == 0 || rate_ > 1'000'000) {
        error_ = path + " gives " + std::to_string(channels_) + " channels at " +
                 std::to_string(rate_) + " Hz";
        return false;
      }
      const std::uint64_t frameBytes = std::uint64_t(channels_) * (bits_ / 8);
      // Recorders that stop early leave the length they meant to write.
      const std::uint64_t available = size > at ? size - at : 0;
      // Integer division drops a partial last frame. With 16-bit stereo (4 bytes a frame), a
      // stated length of 1,000,000 with only 400,002 bytes left in the file gives 100,000 frames.
      frames_ = std::min<std::uint64_t>(length, available) / frameBytes;
      framesLeft_ = frames_;
      return true;
    }
    // Chunks are padded to an even length.
    file_.seekg(std::streamoff(at + length + (length & 1)));
    if (!file_) {
      error_ = path + (haveFormat ? " has no sound data" : " has no format chunk");
      return false;
    }
  }
}

std::size_t WavReader::read(float* out, std::size_t count) {
  // Never reads past the frames the data chunk holds. A short read from the file ends the stream
  // by zeroing framesLeft_.
  const std::size_t frames = std::size_t(std::min<std::uint64_t>(count, framesLeft_));
  if (frames == 0) return 0;
  const std::size_t bytes = bits_ / 8, frameBytes = bytes * channels_;
  buffer_.resize(frames * frameBytes);
  file_.read(buffer_.data(), std::streamsize(buffer_.size()));
  const std::size_t got = std::size_t(file_.gcount()) / frameBytes;
  framesLeft_ = got < frames ? 0 : framesLeft_ - got;
  const auto* p = reinterpret_cast<const unsigned char*>(buffer_.data());
  for (std::size_t f = 0; f < got; ++f) {
    double sum = 0;
    for (unsigned c = 0; c < channels_; ++c, p += bytes) {
      double v = 0;
      if (float_ && bits_ == 32) {
        float x;
        std::memcpy(&x, p, 4);
        v = x;
      } else if (float_) {
        double x;
        std::memcpy(&x, p, 8);
        v = x;
      } else if (bits_ == 8) {
        // 8-bit samples are unsigned, centred on 128; the wider ones are signed.
        v = (double(p[0]) - 128.0) / 128.0;
      } else if (bits_ == 16) {
        v = double(std::int16_t(le16(p))) / 32768.0;
      } else if (bits_ == 24) {
        // The three bytes go into the top of a 32-bit word, and an arithmetic shift brings them
        // down with their sign. Bytes 00 00 80 give 0x80000000 >> 8 = -8388608, which is -1.0.
        const std::int32_t x = std::int32_t(std::uint32_t(p[0]) << 8 | std::uint32_t(p[1]) << 16 |
                                            std::uint32_t(p[2]) << 24) >>
                               8;
        v = double(x) / 8388608.0;
      } else {
        v = double(std::int32_t(le32(p))) / 2147483648.0;
      }
      // Non-finite samples count as zero, and the frame's value is the mean of its channels.
      sum += std::isfinite(v) ? v : 0.0;
    }
    out[f] = float(sum / channels_);
  }
  return got;
}

bool writeWav(const std::string& path, unsigned sampleRate, const std::vector<float>& samples,
              std::string& error) {
  // Writing goes to a sibling file that is renamed over `path` only after the last byte has
  // flushed, so a failed write leaves `path` as it was.
  const std::string temporary = path + ".part";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    if (!file) {
      error = "cannot write " + path;
      return false;
    }
    auto put32 = [&](std::uint32_t v) {
      const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
      file.write(b, 4);
    };
    auto put16 = [&](std::uint16_t v) {
      const char b[2] = {char(v), char(v >> 8)};
      file.write(b, 2);
    };
    // Mono 16-bit PCM means two bytes a sample. The 44-byte header's RIFF size counts the 36
    // header bytes after that field plus the data.
    const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
    file.write("RIFF", 4);
    put32(36 + dataBytes);
    file.write("WAVEfmt ", 8);
    put32(16);
    put16(kPcm);
    put16(1);
    put32(sampleRate);
    put32(sampleRate * 2);
    put16(2);
    put16(16);
    file.write("data", 4);
    put32(dataBytes);
    std::vector<char> data(samples.size() * 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
      // Samples are clamped to -1..1 and scaled by 32767, so 0.5 becomes lround(16383.5) = 16384
      // and NaN becomes 0.
      const float s = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.f, 1.f) : 0.f;
      const auto v = std::uint16_t(std::int16_t(std::lround(s * 32767.f)));
      data[2 * i] = char(v);
      data[2 * i + 1] = char(v >> 8);
    }
    file.write(data.data(), std::streamsize(data.size()));
    if (!file.flush()) {
      error = "cannot write " + path + " (is the disk full?)";
      file.close();
      std::filesystem::remove(temporary);
      return false;
    }
  }
  std::error_code failed;
  std::filesystem::rename(temporary, path, failed);
  if (failed) {
    error = "cannot write " + path + ": " + failed.message();
    // The error_code overload keeps the removal from throwing. The message has already been taken
    // from the rename's failure.
    std::filesystem::remove(temporary, failed);
    return false;
  }
  return true;
}

}  // namespace fretlark
