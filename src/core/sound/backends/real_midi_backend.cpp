/*
 * Implements the MidiBackend interface by sending each call either to the built-in synthesizer
 * (device -1) or to the system ports (devices 0 and up), with open_ recording which one is open.
 * Every failure goes through fail(), which stores the backend's detail under its result code.
 * errorText() later reads that detail back, so the error shown names the cause of the most recent
 * failure with that code. shortMessage() checks that something is open and that the message is
 * valid before it sends anything, and it passes along only as many bytes as the message uses.
 */
#include "core/sound/backends/real_midi_backend.h"

#include <map>
#include <string>

#include "core/sound/backends/builtin_synth.h"
#include "core/sound/backends/sound_log.h"
#include "core/sound/backends/system_ports.h"

namespace fretlark {
namespace {

// The length of a channel message with this status byte (0xC0 and 0xD0 carry
// one data byte), or 0 for anything that is not a channel message.
std::size_t channelMessageLength(std::uint8_t status) {
  // Bytes below 0x80 are data bytes and bytes from 0xF0 up are system messages, so neither starts
  // a message sent here. For example, 0x93 gives kind 0x90 and length 3, and 0xC5 gives kind 0xC0
  // and length 2.
  if (status < 0x80 || status >= 0xF0) return 0;
  const std::uint8_t kind = status & 0xF0;
  return kind == 0xC0 || kind == 0xD0 ? 2 : 3;
}

std::string withDetail(const std::string& sentence, const std::string& detail) {
  if (detail.empty()) return sentence + ".";
  // A period is added only when the detail lacks one: ("…could not be opened", "busy.") gives
  // "…could not be opened: busy." with no doubled period.
  return sentence + ": " + detail + (detail.back() == '.' ? "" : ".");
}

class RealMidiBackend final : public MidiBackend {
 public:
  RealMidiBackend() { sound_log::install(); }
  ~RealMidiBackend() override { close(); }

  // Each count lists the ports again, so device numbers stay fixed only until the next call.
  int deviceCount() override { return ports_.refresh(); }

  int deviceName(int device, std::string& name) override {
    if (device == -1) {
      name = kBuiltinSynthName;
      return kMidiOk;
    }
    return ports_.name(device, name);
  }

  int open(int device) override {
    // Opening replaces whatever is open, and the result of that close is ignored.
    if (open_ != Open::None) close();
    if (device == -1) {
      const int code = synth_.open();
      // The detail is read now, while the synthesizer still holds the text for this failure.
      if (code != kMidiOk) return fail(code, synth_.errorDetail());
      open_ = Open::Synth;
      return kMidiOk;
    }
    const int code = ports_.open(device);
    if (code != kMidiOk) return fail(code, ports_.errorDetail());
    open_ = Open::Port;
    return kMidiOk;
  }

  int close() override {
    switch (open_) {
      case Open::None:
        return kMidiNotOpen;
      case Open::Synth:
        synth_.close();
        break;
      case Open::Port:
        ports_.close();
        break;
    }
    open_ = Open::None;
    return kMidiOk;
  }

  int shortMessage(std::uint32_t packed) override {
    if (open_ == Open::None) return kMidiNotOpen;
    // The message is unpacked low byte first: 0x007F3C90 gives status 0x90, note 0x3C and velocity
    // 0x7F.
    const std::uint8_t bytes[3] = {static_cast<std::uint8_t>(packed & 0xFF),
                                   static_cast<std::uint8_t>((packed >> 8) & 0xFF),
                                   static_cast<std::uint8_t>((packed >> 16) & 0xFF)};
    const std::size_t length = channelMessageLength(bytes[0]);
    if (length == 0) return fail(kMidiBadData, "");
    // Only the data bytes the message uses are checked, so the unused third byte of a 0xC0 message
    // may hold anything.
    for (std::size_t i = 1; i < length; ++i)
      if (bytes[i] > 127) return fail(kMidiBadData, "");
    if (open_ == Open::Synth) {
      // The synthesizer always takes two data bytes, so a two-byte message passes 0 as the second
      // one.
      const int code = synth_.send(bytes[0], bytes[1], length == 3 ? bytes[2] : 0);
      return code == kMidiOk ? code : fail(code, synth_.errorDetail());
    }
    const int code = ports_.send(bytes, length);
    return code == kMidiOk ? code : fail(code, ports_.errorDetail());
  }

  void prepare() override {
    if (open_ == Open::Synth) synth_.prepare();
  }

  // The detail is the text of the last failure with this code, possibly from an earlier call;
  // kMidiBadData stores an empty one.
  std::string errorText(int code) override {
    const auto found = details_.find(code);
    const std::string detail = found == details_.end() ? "" : found->second;
    switch (code) {
      case kMidiOk:
        return "The MIDI device reported no error.";
      case kMidiBadDevice:
        return "There is no such MIDI device. Choose another one in the sound settings.";
      case kMidiNotOpen:
        return "No MIDI device is open.";
      case kMidiOpenFailed:
        return withDetail("The MIDI device could not be opened", detail);
      case kMidiSendFailed:
        return withDetail("The MIDI device stopped answering", detail);
      case kMidiCloseFailed:
        return withDetail("The MIDI device could not be closed", detail);
      case kMidiNoSoundFont:
        return withDetail("The built-in synthesizer found no General MIDI SoundFont", detail) +
               " Install the package fluid-soundfont-gm.";
      case kMidiNoAudioOutput:
        return withDetail("The built-in synthesizer could not start an audio output", detail);
      case kMidiBadData:
        return "A MIDI message was not sent: its values lie outside what MIDI allows "
               "(0 to 127).";
      default:
        return "The MIDI device reported an unknown error (" + std::to_string(code) + ").";
    }
  }

 private:
  enum class Open { None, Synth, Port };

  // A later failure with the same code replaces the earlier detail.
  int fail(int code, std::string detail) {
    details_[code] = std::move(detail);
    return code;
  }

  BuiltinSynth synth_{BuiltinSynth::Mode::Live};
  SystemPorts ports_;
  Open open_ = Open::None;
  std::map<int, std::string> details_;  // what the last failure with each code said
};

}  // namespace

// Each call returns a new, independent backend with nothing open.
std::unique_ptr<MidiBackend> makeSystemMidiBackend() {
  return std::make_unique<RealMidiBackend>();
}

}  // namespace fretlark
