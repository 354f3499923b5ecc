#include "sound/backends/system_ports.h"

#include <rtmidi/RtMidi.h>

#include <chrono>
#include <iostream>
#include <sstream>
#include <thread>

#include "sound/backends/sound_log.h"
#include "sound/midi_backend.h"

namespace fretlark {
namespace {

constexpr const char* kClientName = "Fretlark";
constexpr const char* kPortName = "MIDI out";

// One RtMidiOut with the sink its error callback writes into. With a callback
// set, RtMidi reports instead of throwing; the sink outlives the RtMidiOut.
struct Client {
  RtMidi::Api api = RtMidi::UNSPECIFIED;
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
std::unique_ptr<Client> connect(RtMidi::Api api) {
  auto client = std::make_unique<Client>();
  client->api = api;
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
  // A complaint means the system did not answer (RtMidi only warns when no
  // JACK server runs, and would try again, and leak, at every later call).
  // Without support for `api` RtMidi falls back to another system; that one
  // is listed on its own.
  if (client->out == nullptr || !said.str().empty() || client->out->getCurrentApi() != api)
    return nullptr;
  return client;
}

constexpr RtMidi::Api kApis[] = {RtMidi::LINUX_ALSA, RtMidi::UNIX_JACK};

std::string quoted(const std::string& name) {
  return "\u201c" + name + "\u201d";
}

}  // namespace

struct SystemPorts::Impl {
  struct Entry {
    RtMidi::Api api;
    std::string name;
  };
  std::vector<Entry> entries;
  bool listed = false;

  std::unique_ptr<Client> open;
  std::string openName;
  int openIndex = -1;  // where the port was last seen in its system's list
  bool lost = false;   // the port went away while open
  std::string detail;

  // Closes a client that may have a port open. RtMidi frees a JACK client's
  // message buffer before it closes the client, so a process cycle that began
  // just before the port closed could still be reading it: the port closes
  // first, and the cycles in flight are given time to end.
  static void dispose(std::unique_ptr<Client> client) {
    if (client == nullptr) return;
    if (client->api == RtMidi::UNIX_JACK) {
      try {
        client->out->closePort();
      } catch (const std::exception& e) {
        sound_log::debug("rtmidi", e.what());
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    client.reset();
  }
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
  // Each listing asks the systems afresh; the clients used for it close again
  // at once, so that no idle client keeps waking up with the JACK server.
  for (const RtMidi::Api api : kApis) {
    const auto client = connect(api);
    if (client == nullptr) continue;
    try {
      const unsigned count = client->out->getPortCount();
      for (unsigned i = 0; i < count; ++i) {
        std::string name = client->out->getPortName(i);
        if (!name.empty()) d.entries.push_back({api, std::move(name)});
      }
    } catch (const std::exception& e) {
      sound_log::debug("rtmidi", e.what());
    }
  }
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

  auto client = connect(entry.api);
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
    Impl::dispose(std::move(client));
    return kMidiOpenFailed;
  }
  d.open = std::move(client);
  d.openName = entry.name;
  d.openIndex = where;
  d.lost = false;
  return kMidiOk;
}

void SystemPorts::close() {
  Impl& d = *impl_;
  Impl::dispose(std::move(d.open));
  d.openName.clear();
  d.openIndex = -1;
  d.lost = false;
}

bool SystemPorts::isOpen() const {
  return impl_->open != nullptr;
}

std::string SystemPorts::openName() const {
  return impl_->openName;
}

int SystemPorts::send(const std::uint8_t* bytes, std::size_t size) {
  Impl& d = *impl_;
  if (d.open == nullptr) return kMidiNotOpen;
  Client& client = *d.open;

  // Neither system reports a destination that went away: the message would
  // vanish, and a JACK client whose server died would in the end block on its
  // full buffer. So the port must still be listed before anything is sent.
  const int where = client.find(d.openName, d.openIndex);
  if (where < 0) {
    d.lost = true;
    d.detail = quoted(d.openName) + " is gone";
    return kMidiSendFailed;
  }
  client.error.clear();
  try {
    if (d.lost) {
      // It came back: the old connection went away with it.
      client.out->closePort();
      client.out->openPort(where, kPortName);
      if (client.error.empty() && client.out->isPortOpen()) d.lost = false;
    }
    d.openIndex = where;
    if (client.error.empty() && !d.lost) client.out->sendMessage(bytes, size);
  } catch (const std::exception& e) {
    client.error = e.what();
  }
  if (!client.error.empty() || d.lost) {
    d.detail =
        client.error.empty() ? quoted(d.openName) + " could not be reached again" : client.error;
    return kMidiSendFailed;
  }
  return kMidiOk;
}

std::string SystemPorts::errorDetail() const {
  return impl_->detail;
}

}  // namespace fretlark
