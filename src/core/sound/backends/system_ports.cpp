#include "core/sound/backends/system_ports.h"

#include <rtmidi/RtMidi.h>

#include <iostream>
#include <sstream>

#include "core/sound/backends/jack_midi_output.h"
#include "core/sound/backends/own_clients.h"
#include "core/sound/backends/port_names.h"
#include "core/sound/backends/sound_log.h"
#include "core/sound/midi_backend.h"

namespace fretlark {
namespace {

// One RtMidiOut with the sink its error callback writes into. With a callback
// set, RtMidi reports instead of throwing; the sink outlives the RtMidiOut.
struct Client {
  std::string error;
  std::unique_ptr<RtMidiOut> out;

  static void onError(RtMidiError::Type, const std::string& text, void* data) {
    sound_log::debug("rtmidi", text);
    static_cast<Client*>(data)->error = text;
  }

  // The number of the port called `name`, trying `hint` first; -1 when it is gone.
  int find(const std::string& name, int hint) {
    try {
      const int count = static_cast<int>(out->getPortCount());
      if (hint >= 0 && hint < count && out->getPortName(hint) == name) return hint;
      for (int i = 0; i < count; ++i)
        if (out->getPortName(i) == name) return i;
    } catch (const std::exception& e) {
      sound_log::debug("rtmidi", e.what());
    }
    return -1;
  }
};

// RtMidi prints to std::cerr (and may throw) while it is being constructed,
// before an error callback can be set; what it says there goes to the debug log.
std::unique_ptr<Client> connectAlsa() {
  constexpr RtMidi::Api api = RtMidi::LINUX_ALSA;
  auto client = std::make_unique<Client>();
  std::ostringstream said;
  std::streambuf* const cerr = std::cerr.rdbuf(said.rdbuf());
  try {
    client->out = std::make_unique<RtMidiOut>(api, kClientName);
  } catch (const RtMidiError& e) {
    client->error = e.getMessage();
  } catch (const std::exception& e) {
    client->error = e.what();
  }
  std::cerr.rdbuf(cerr);
  if (client->out != nullptr) client->out->setErrorCallback(&Client::onError, client.get());
  if (!said.str().empty()) sound_log::debug("rtmidi", said.str());
  // A complaint means the sequencer did not answer (there is none on a
  // headless machine). Without ALSA support RtMidi falls back to another
  // system, which is not the one asked for.
  if (client->out == nullptr || !said.str().empty() || client->out->getCurrentApi() != api)
    return nullptr;
  return client;
}

}  // namespace

struct SystemPorts::Impl {
  enum class System { Alsa, Jack };
  struct Entry {
    System system;
    std::string name;
  };
  std::vector<Entry> entries;
  bool listed = false;

  // The open port: an ALSA one through RtMidi, or a JACK one of our own.
  std::unique_ptr<Client> alsa;
  JackMidiOutput jack;
  std::string openName;
  int openIndex = -1;  // where the ALSA port was last seen in its system's list
  bool lost = false;   // the ALSA port went away while open
  std::string detail;

  int sendAlsa(const std::uint8_t* bytes, std::size_t size);
};

SystemPorts::SystemPorts() : impl_(std::make_unique<Impl>()) {
  sound_log::install();
}

SystemPorts::~SystemPorts() {
  close();
}

int SystemPorts::refresh() {
  Impl& d = *impl_;
  d.entries.clear();
  d.listed = true;
  // Each listing asks the systems afresh; an ALSA client used for it closes
  // again at once, so that no idle client stays behind.
  if (const auto client = connectAlsa()) {
    try {
      const unsigned count = client->out->getPortCount();
      for (unsigned i = 0; i < count; ++i) {
        std::string name = client->out->getPortName(i);
        if (!name.empty() && !isOwnPortName(name))
          d.entries.push_back({Impl::System::Alsa, std::move(name)});
      }
    } catch (const std::exception& e) {
      sound_log::debug("rtmidi", e.what());
    }
  }
  for (std::string& name : d.jack.inputs())
    if (!name.empty()) d.entries.push_back({Impl::System::Jack, std::move(name)});
  return count();
}

int SystemPorts::count() const {
  return static_cast<int>(impl_->entries.size());
}

int SystemPorts::name(int index, std::string& name) const {
  if (index < 0 || index >= count()) return kMidiBadDevice;
  name = impl_->entries[index].name;
  return kMidiOk;
}

int SystemPorts::open(int index) {
  Impl& d = *impl_;
  close();
  d.detail.clear();
  if (!d.listed) refresh();
  if (index < 0 || index >= count()) return kMidiBadDevice;
  const Impl::Entry entry = d.entries[index];

  if (entry.system == Impl::System::Jack) {
    const int code = d.jack.open(entry.name);
    if (code != kMidiOk) {
      d.detail = d.jack.errorDetail();
      return code;
    }
    d.openName = entry.name;
    return kMidiOk;
  }

  auto client = connectAlsa();
  if (client == nullptr) {
    d.detail = quoted(entry.name) + " belongs to a MIDI system that no longer answers";
    return kMidiOpenFailed;
  }
  const int where = client->find(entry.name, index);
  if (where < 0) {
    d.detail = quoted(entry.name) + " is no longer there";
    return kMidiOpenFailed;
  }
  client->error.clear();
  try {
    client->out->openPort(where, kPortName);
  } catch (const std::exception& e) {
    client->error = e.what();
  }
  if (!client->error.empty() || !client->out->isPortOpen()) {
    d.detail =
        client->error.empty() ? quoted(entry.name) + " refused the connection" : client->error;
    return kMidiOpenFailed;
  }
  d.alsa = std::move(client);
  d.openName = entry.name;
  d.openIndex = where;
  d.lost = false;
  return kMidiOk;
}

void SystemPorts::close() {
  Impl& d = *impl_;
  d.alsa.reset();
  d.jack.close();
  d.openName.clear();
  d.openIndex = -1;
  d.lost = false;
}

bool SystemPorts::isOpen() const {
  return impl_->alsa != nullptr || impl_->jack.isOpen();
}

std::string SystemPorts::openName() const {
  return impl_->openName;
}

int SystemPorts::send(const std::uint8_t* bytes, std::size_t size) {
  Impl& d = *impl_;
  if (d.jack.isOpen()) {
    const int code = d.jack.send(bytes, size);
    if (code != kMidiOk) d.detail = d.jack.errorDetail();
    return code;
  }
  if (d.alsa == nullptr) return kMidiNotOpen;
  return d.sendAlsa(bytes, size);
}

int SystemPorts::Impl::sendAlsa(const std::uint8_t* bytes, std::size_t size) {
  Client& client = *alsa;
  // The sequencer does not report a destination that went away: the message
  // would vanish. So the port must still be listed before anything is sent.
  const int where = client.find(openName, openIndex);
  if (where < 0) {
    lost = true;
    detail = quoted(openName) + " is gone";
    return kMidiSendFailed;
  }
  client.error.clear();
  try {
    if (lost) {
      // It came back: the old connection went away with it.
      client.out->closePort();
      client.out->openPort(where, kPortName);
      if (client.error.empty() && client.out->isPortOpen()) lost = false;
    }
    openIndex = where;
    if (client.error.empty() && !lost) client.out->sendMessage(bytes, size);
  } catch (const std::exception& e) {
    client.error = e.what();
  }
  if (!client.error.empty() || lost) {
    detail = client.error.empty() ? quoted(openName) + " could not be reached again" : client.error;
    return kMidiSendFailed;
  }
  return kMidiOk;
}

std::string SystemPorts::errorDetail() const {
  return impl_->detail;
}

}  // namespace fretlark
