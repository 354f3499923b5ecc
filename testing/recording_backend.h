#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/sound/midi_backend.h"

namespace fretlark {

// A backend that records every call, for tests, benchmarks and the event
// storm. Opens, closes and sends can be told to fail.
class RecordingBackend : public MidiBackend {
 public:
  struct Call {
    enum Kind { Open, Close, Send } kind;
    int device = 0;             // Open
    std::uint32_t message = 0;  // Send
  };

  std::vector<std::string> names{"Built-in Synthesizer", "Port A", "Port B", "Port C"};
  int failOpen = 0;  // error code the next opens answer, 0 for success
  int failClose = 0;
  int failSend = 0;
  int prepares = 0;  // prepare() calls, kept apart from the port's calls

  int deviceCount() override { return static_cast<int>(names.size()) - 1; }
  int deviceName(int device, std::string& name) override;
  int open(int device) override;
  int close() override;
  int shortMessage(std::uint32_t packed) override;
  std::string errorText(int code) override;
  void prepare() override { ++prepares; }

  bool isOpen() const { return openDevice_.has_value(); }
  int openDevice() const { return openDevice_.value_or(-2); }
  const std::vector<Call>& calls() const { return calls_; }
  std::vector<std::uint32_t> sent() const;
  void clear() { calls_.clear(); }

 private:
  std::optional<int> openDevice_;
  std::vector<Call> calls_;
};

}  // namespace fretlark
