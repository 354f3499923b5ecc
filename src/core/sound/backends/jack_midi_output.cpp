#include "core/sound/backends/jack_midi_output.h"

#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/ringbuffer.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "core/sound/backends/own_clients.h"
#include "core/sound/backends/port_names.h"
#include "core/sound/backends/sound_log.h"
#include "core/sound/midi_backend.h"

namespace fretlark {
namespace {

// One message as it waits for the process cycle: its length, then its bytes.
struct Record {
  std::uint8_t size;
  std::uint8_t bytes[3];
};
static_assert(sizeof(Record) == 4);

// Room for about 4,000 messages: a hundred answers' worth, far more than a
// running server leaves waiting between two of its cycles.
constexpr std::size_t kRingBytes = 16384;

// How long a close waits for the last messages to go out. A running server
// takes them within two periods; one that stalled gets no longer than this.
constexpr std::chrono::milliseconds kDrainLimit{250};

}  // namespace

struct JackMidiOutput::Impl {
  jack_client_t* client = nullptr;
  jack_port_t* port = nullptr;
  jack_ringbuffer_t* ring = nullptr;
  // Written by JACK's threads.
  std::atomic<bool> serverStopped{false};
  std::atomic<std::uint64_t> cycles{0};

  bool open = false;     // a port is open as far as the caller knows
  bool stopped = false;  // its server stopped and its client is closed
  bool lost = false;     // the destination went away while open
  bool sent = false;     // something was sent since the open
  std::string destination;
  std::string detail;

  static void onShutdown(jack_status_t, const char* reason, void* arg) {
    static_cast<Impl*>(arg)->serverStopped.store(true);
    sound_log::debug("jack", reason ? reason : "the server stopped");
  }

  static int process(jack_nframes_t frames, void* arg) {
    auto* self = static_cast<Impl*>(arg);
    void* buffer = jack_port_get_buffer(self->port, frames);
    jack_midi_clear_buffer(buffer);
    Record record;
    while (jack_ringbuffer_read_space(self->ring) >= sizeof record) {
      jack_ringbuffer_peek(self->ring, reinterpret_cast<char*>(&record), sizeof record);
      jack_midi_data_t* data = jack_midi_event_reserve(buffer, 0, record.size);
      if (data == nullptr) break;  // this cycle's buffer is full: the rest go in the next one
      std::memcpy(data, record.bytes, record.size);
      jack_ringbuffer_read_advance(self->ring, sizeof record);
    }
    self->cycles.fetch_add(1, std::memory_order_release);
    return 0;
  }

  // Closes a client whose server stopped, before anything can open another
  // one. True when the open port's server has stopped.
  bool noticeStop() {
    if (client != nullptr && serverStopped.load()) {
      release();
      stopped = true;
    }
    return stopped;
  }

  // Gives the process cycles time to take what was sent.
  void drain() {
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + kDrainLimit;
    auto mayWait = [&] { return !serverStopped.load() && Clock::now() < until; };
    while (jack_ringbuffer_read_space(ring) > 0 && mayWait())
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The cycle that took the last message has ended once the count moves on.
    const std::uint64_t seen = cycles.load(std::memory_order_acquire);
    while (cycles.load(std::memory_order_acquire) == seen && mayWait())
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  // Closes the client (after which no cycle runs) and frees its buffer.
  void release() {
    closeOwnJackClient(client);
    if (ring != nullptr) jack_ringbuffer_free(ring);
    client = nullptr;
    port = nullptr;
    ring = nullptr;
  }

  int failOpen(std::string why) {
    release();
    detail = std::move(why);
    return kMidiOpenFailed;
  }

  int failSend(std::string why) {
    detail = std::move(why);
    return kMidiSendFailed;
  }
};

JackMidiOutput::JackMidiOutput() : impl_(std::make_unique<Impl>()) {
  sound_log::install();
}

JackMidiOutput::~JackMidiOutput() {
  close();
}

std::vector<std::string> JackMidiOutput::inputs() {
  Impl& d = *impl_;
  d.noticeStop();
  // While a port is open its client lists: a second client could be the one
  // whose open makes libjack delete this one.
  jack_client_t* lister = d.client;
  if (lister == nullptr) lister = openOwnJackClient();
  if (lister == nullptr) return {};
  std::vector<std::string> names;
  if (const char** ports =
          jack_get_ports(lister, nullptr, JACK_DEFAULT_MIDI_TYPE, JackPortIsInput)) {
    // The program's own input would send its notes back in as answers.
    for (const char** p = ports; *p != nullptr; ++p)
      if (!isOwnPortName(*p)) names.emplace_back(*p);
    jack_free(ports);
  }
  if (lister != d.client) closeOwnJackClient(lister);
  return names;
}

int JackMidiOutput::open(const std::string& destination) {
  close();
  Impl& d = *impl_;
  d.detail.clear();
  d.serverStopped.store(false);
  d.client = openOwnJackClient();
  if (d.client == nullptr)
    return d.failOpen(quoted(destination) + " belongs to a JACK server that no longer answers");
  d.ring = jack_ringbuffer_create(kRingBytes);
  d.port = jack_port_register(d.client, kPortName, JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
  if (d.ring == nullptr || d.port == nullptr)
    return d.failOpen("the JACK server gave no MIDI port for " + quoted(destination));
  jack_on_info_shutdown(d.client, &Impl::onShutdown, &d);
  jack_set_process_callback(d.client, &Impl::process, &d);
  if (jack_activate(d.client) != 0)
    return d.failOpen("the JACK server did not start a client for " + quoted(destination));
  if (jack_port_by_name(d.client, destination.c_str()) == nullptr)
    return d.failOpen(quoted(destination) + " is no longer there");
  const int connected = jack_connect(d.client, jack_port_name(d.port), destination.c_str());
  if (connected != 0 && connected != EEXIST)
    return d.failOpen(quoted(destination) + " refused the connection");
  d.open = true;
  d.stopped = false;
  d.lost = false;
  d.sent = false;
  d.destination = destination;
  return kMidiOk;
}

void JackMidiOutput::close() {
  Impl& d = *impl_;
  d.noticeStop();
  if (d.client != nullptr && d.sent) d.drain();
  d.release();
  d.open = false;
  d.stopped = false;
  d.destination.clear();
}

bool JackMidiOutput::isOpen() const {
  return impl_->open;
}

int JackMidiOutput::send(const std::uint8_t* bytes, std::size_t size) {
  Impl& d = *impl_;
  if (!d.open) return kMidiNotOpen;
  if (size < 1 || size > sizeof Record::bytes) return kMidiBadData;
  if (d.noticeStop()) return d.failSend("the JACK server of " + quoted(d.destination) + " stopped");

  // A destination that went away is not reported by JACK: the message would
  // simply vanish. So it must still be there before anything is sent.
  if (jack_port_by_name(d.client, d.destination.c_str()) == nullptr) {
    d.lost = true;
    return d.failSend(quoted(d.destination) + " is gone");
  }
  if (d.lost) {
    // It came back: the old connection went away with it.
    const int connected = jack_connect(d.client, jack_port_name(d.port), d.destination.c_str());
    if (connected != 0 && connected != EEXIST)
      return d.failSend(quoted(d.destination) + " could not be reached again");
    d.lost = false;
  }

  Record record{static_cast<std::uint8_t>(size), {}};
  std::memcpy(record.bytes, bytes, size);
  if (jack_ringbuffer_write_space(d.ring) < sizeof record)
    return d.failSend(quoted(d.destination) +
                      " takes no more messages: its JACK server has stalled");
  jack_ringbuffer_write(d.ring, reinterpret_cast<const char*>(&record), sizeof record);
  d.sent = true;
  return kMidiOk;
}

std::string JackMidiOutput::errorDetail() const {
  return impl_->detail;
}

}  // namespace fretlark
