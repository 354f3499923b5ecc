#include "core/sound/backends/own_clients.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <vector>

#include "core/sound/backends/port_names.h"
#include "core/sound/backends/sound_log.h"

namespace fretlark {

namespace {

std::mutex& listMutex() {
  static std::mutex mutex;
  return mutex;
}

// A name may be held twice over the life of the process (one server stopped,
// another started): each open adds one entry, each close takes one away.
std::vector<std::string>& openNames() {
  static std::vector<std::string> names;
  return names;
}

// "Fretlark" or the server's renaming of it, "Fretlark-01".
bool isProgramClientName(const std::string& client) {
  const std::string base = kClientName;
  if (client.rfind(base, 0) != 0) return false;
  if (client.size() == base.size()) return true;
  if (client[base.size()] != '-' || client.size() == base.size() + 1) return false;
  return std::all_of(client.begin() + static_cast<long>(base.size()) + 1, client.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

jack_client_t* openOwnJackClient() {
  // Without a server libjack would still open its metadata database and
  // print to the terminal; a half-made database even kills the process.
  if (!sound_log::jackServerInSight()) return nullptr;
  jack_client_t* client = jack_client_open(kClientName, JackNoStartServer, nullptr);
  if (client == nullptr) return nullptr;
  const std::lock_guard lock(listMutex());
  openNames().emplace_back(jack_get_client_name(client));
  return client;
}

void closeOwnJackClient(jack_client_t* client) {
  if (client == nullptr) return;
  {
    const std::lock_guard lock(listMutex());
    auto& names = openNames();
    const auto at =
        std::find(names.begin(), names.end(), std::string(jack_get_client_name(client)));
    if (at != names.end()) names.erase(at);
  }
  jack_client_close(client);
}

bool isOwnPortName(const std::string& name) {
  const std::size_t colon = name.find(':');
  if (colon == std::string::npos) return false;
  const std::string client = name.substr(0, colon);
  {
    const std::lock_guard lock(listMutex());
    const auto& names = openNames();
    if (std::find(names.begin(), names.end(), client) != names.end()) return true;
  }
  const std::string port = name.substr(colon + 1);
  return isProgramClientName(client) &&
         (port.rfind(kPortName, 0) == 0 || port.rfind(kInPortName, 0) == 0);
}

}  // namespace fretlark
