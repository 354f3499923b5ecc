/*
 * Turns raw MIDI note-on messages into PlayedNotes and keeps one MIDI source open, from the ALSA
 * sequencer (through RtMidi) or from a JACK MIDI output port. Listing merges both systems' sources
 * and leaves out the program's own ports. Opening tries ALSA first, by exact name, and goes to
 * JACK only for a name ALSA does not list. ALSA messages reach the handler straight from RtMidi's
 * callback. JACK messages pass through a lock-free ring from the realtime callback to a reader
 * thread, which calls the handler. poll reports a vanished, disconnected or stopped source once
 * and closes the input.
 */
#include "core/listening/midi_input.h"

#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/ringbuffer.h>
#include <rtmidi/RtMidi.h>
#include <semaphore.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <sstream>
#include <thread>

#include "core/sound/backends/own_clients.h"
#include "core/sound/backends/port_names.h"
#include "core/sound/backends/sound_log.h"

namespace fretlark {

// Only a note-on with nonzero velocity counts, since velocity 0 is a note-off; data bytes above
// 127 are malformed. For example, 0x92 64 100 with 6 strings gives midi 64, channel 2, velocity
// 100 and string 2, while 0x96 (channel 6) leaves string unassigned because 6 is not below 6.
std::optional<PlayedNote> playedNoteOfMessage(const std::uint8_t* bytes, std::size_t size,
                                              int strings,
                                              std::chrono::steady_clock::time_point when) {
  if (size < 3 || (bytes[0] & 0xF0) != 0x90 || bytes[2] == 0 || bytes[1] > 127 || bytes[2] > 127)
    return std::nullopt;
  PlayedNote note;
  note.midi = bytes[1];
  note.source = PlayedNote::Source::Midi;
  note.when = when;
  const int channel = bytes[0] & 0x0F;  // 0 is channel 1
  note.channel = channel;
  note.velocity = bytes[2];
  if (channel < strings) note.string = channel;
  return note;
}

namespace {

// One message as it waits for the reader thread.
struct Record {
  // Fixed size, so the ring holds whole messages; size tells how many of the three bytes are
  // valid.
  std::uint8_t size;
  std::uint8_t bytes[3];
};
// Room for about 4096 four-byte records; once full, process drops the rest of a cycle.
constexpr std::size_t kRingBytes = 16384;

// A JACK client with one MIDI input port connected from a source. The
// process callback copies note messages into a ring and wakes a reader
// thread, which hands them on, so JACK's thread never waits for anyone.
struct JackIn {
  jack_client_t* client = nullptr;
  jack_port_t* port = nullptr;
  jack_ringbuffer_t* ring = nullptr;
  sem_t wake;
  std::thread reader;
  std::atomic<bool> quit{false};
  std::atomic<bool> serverStopped{false};
  MidiInput::MessageHandler onMessage;
  std::string source;

  // Starts at zero, so the reader blocks until process, onShutdown or release posts it.
  JackIn() { sem_init(&wake, 0, 0); }
  ~JackIn() {
    release();
    sem_destroy(&wake);
  }

  // Runs on a JACK thread; it only raises the flag that poll reads, leaving the report and the
  // closing to the UI side.
  static void onShutdown(jack_status_t, const char* reason, void* arg) {
    auto* self = static_cast<JackIn*>(arg);
    self->serverStopped.store(true);
    sem_post(&self->wake);
    sound_log::debug("jack", reason ? reason : "the server stopped");
  }

  // Realtime callback: copies each short message into the ring without locking or allocating, and
  // posts the semaphore once per cycle when anything was written.
  static int process(jack_nframes_t frames, void* arg) {
    auto* self = static_cast<JackIn*>(arg);
    void* buffer = jack_port_get_buffer(self->port, frames);
    const jack_nframes_t count = jack_midi_get_event_count(buffer);
    bool any = false;
    for (jack_nframes_t i = 0; i < count; ++i) {
      jack_midi_event_t event;
      if (jack_midi_event_get(&event, buffer, i) != 0) continue;
      if (event.size < 1 || event.size > 3) continue;  // system exclusive and the like
      Record record{static_cast<std::uint8_t>(event.size), {}};
      std::memcpy(record.bytes, event.buffer, event.size);
      // A full ring drops this message and the remaining ones instead of blocking JACK's thread.
      if (jack_ringbuffer_write_space(self->ring) < sizeof record) break;
      jack_ringbuffer_write(self->ring, reinterpret_cast<const char*>(&record), sizeof record);
      any = true;
    }
    if (any) sem_post(&self->wake);
    return 0;
  }

  // Each wake drains every whole record and calls the handler on this thread. quit is checked only
  // after a wake, so release must post to let the loop end.
  void read() {
    while (!quit.load()) {
      // Retries a wait cut short by a signal.
      while (sem_wait(&wake) != 0 && errno == EINTR) {
      }
      Record record;
      while (jack_ringbuffer_read_space(ring) >= sizeof record) {
        jack_ringbuffer_read(ring, reinterpret_cast<char*>(&record), sizeof record);
        if (onMessage) onMessage(record.bytes, record.size);
      }
    }
  }

  // Callbacks are set before activation, and the reader runs before the first cycle can post. On
  // failure, what was made stays for release, which the destructor calls.
  std::string open(const std::string& name) {
    serverStopped.store(false);
    client = openOwnJackClient();
    if (client == nullptr) return quoted(name) + " belongs to a JACK server that no longer answers";
    ring = jack_ringbuffer_create(kRingBytes);
    port = jack_port_register(client, kInPortName, JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    if (ring == nullptr || port == nullptr)
      return "the JACK server gave no MIDI port for " + quoted(name);
    jack_on_info_shutdown(client, &JackIn::onShutdown, this);
    jack_set_process_callback(client, &JackIn::process, this);
    quit.store(false);
    reader = std::thread([this] { read(); });
    if (jack_activate(client) != 0)
      return "the JACK server did not start a client for " + quoted(name);
    if (jack_port_by_name(client, name.c_str()) == nullptr)
      return quoted(name) + " is no longer there";
    const int connected = jack_connect(client, name.c_str(), jack_port_name(port));
    // EEXIST means the two ports are already connected, which serves as well as a new connection.
    if (connected != 0 && connected != EEXIST) return quoted(name) + " refused the connection";
    source = name;
    return {};
  }

  // Closes the client (after which no cycle runs), stops the reader and frees the ring.
  void release() {
    // Closing first guarantees that no process cycle touches the port or the ring after they are
    // cleared and freed.
    closeOwnJackClient(client);
    client = nullptr;
    port = nullptr;
    if (reader.joinable()) {
      // Set before the post, so the woken reader sees it and returns.
      quit.store(true);
      sem_post(&wake);
      reader.join();
    }
    if (ring != nullptr) jack_ringbuffer_free(ring);
    ring = nullptr;
    source.clear();
  }
};

// Every JACK MIDI output port, because any of them can feed this client's input; jack_get_ports
// answering null means there are none.
std::vector<std::string> jackSources(jack_client_t* lister) {
  std::vector<std::string> names;
  if (const char** ports =
          jack_get_ports(lister, nullptr, JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput)) {
    for (const char** p = ports; *p != nullptr; ++p) names.emplace_back(*p);
    jack_free(ports);
  }
  return names;
}

// RtMidiIn over the ALSA sequencer; nothing when the sequencer does not
// answer. What RtMidi prints while it starts goes to the debug log.
struct AlsaIn {
  std::unique_ptr<RtMidiIn> in;
  std::string error;
  MidiInput::MessageHandler onMessage;
  std::string source;

  static void onError(RtMidiError::Type, const std::string& text, void* data) {
    sound_log::debug("rtmidi", text);
    static_cast<AlsaIn*>(data)->error = text;
  }
  static void onInput(double, std::vector<unsigned char>* message, void* data) {
    auto* self = static_cast<AlsaIn*>(data);
    if (message != nullptr && self->onMessage) self->onMessage(message->data(), message->size());
  }

  // Routes std::cerr into a buffer while RtMidiIn is made. Any printed text, an exception, or
  // RtMidi settling on another API counts as the sequencer not answering, and null comes back.
  static std::unique_ptr<AlsaIn> connect() {
    auto alsa = std::make_unique<AlsaIn>();
    std::ostringstream said;
    std::streambuf* const cerr = std::cerr.rdbuf(said.rdbuf());
    try {
      alsa->in = std::make_unique<RtMidiIn>(RtMidi::LINUX_ALSA, kClientName);
    } catch (const std::exception& e) {
      alsa->error = e.what();
    }
    // Restored before any return, so later output reaches the real stderr.
    std::cerr.rdbuf(cerr);
    if (!said.str().empty()) sound_log::debug("rtmidi", said.str());
    if (alsa->in == nullptr || !said.str().empty() ||
        alsa->in->getCurrentApi() != RtMidi::LINUX_ALSA)
      return nullptr;
    alsa->in->setErrorCallback(&AlsaIn::onError, alsa.get());
    return alsa;
  }

  // Skips unnamed ports and the program's own. An RtMidi exception is logged, and the names
  // gathered up to then are returned.
  std::vector<std::string> names() {
    std::vector<std::string> list;
    try {
      const unsigned count = in->getPortCount();
      for (unsigned i = 0; i < count; ++i) {
        std::string name = in->getPortName(i);
        if (!name.empty() && !isOwnPortName(name)) list.push_back(name);
      }
    } catch (const std::exception& e) {
      sound_log::debug("rtmidi", e.what());
    }
    return list;
  }
};

}  // namespace

// At most one of alsa and jack is set: open closes both first and stores one only on success.
struct MidiInput::Impl {
  std::unique_ptr<AlsaIn> alsa;  // open ALSA source
  std::unique_ptr<JackIn> jack;  // open JACK source
  std::string error;
};

MidiInput::MidiInput() : impl_(std::make_unique<Impl>()) {
  sound_log::install();
}

MidiInput::~MidiInput() {
  close();
}

// ALSA names come from the open connection, or else from a temporary one. JACK names come from the
// open client, or else from a short-lived own client.
std::vector<std::string> MidiInput::ports() {
  Impl& d = *impl_;
  poll();  // a client whose server stopped goes before another one opens
  std::vector<std::string> names;
  if (d.alsa != nullptr) {
    names = d.alsa->names();
  } else if (auto alsa = AlsaIn::connect()) {
    names = alsa->names();
  }
  jack_client_t* lister = d.jack ? d.jack->client : nullptr;
  jack_client_t* own = nullptr;
  if (lister == nullptr) lister = own = openOwnJackClient();
  if (lister != nullptr) {
    // The program's own output is no instrument: its notes would come back
    // as answers, and each answer's note as another one.
    for (std::string& name : jackSources(lister))
      if (!isOwnPortName(name)) names.push_back(std::move(name));
  }
  closeOwnJackClient(own);
  return names;
}

// A port whose name matches in ALSA is opened there, and a failure returns false without trying
// JACK. Only a name ALSA does not list goes on to JACK.
bool MidiInput::open(const std::string& name, MessageHandler onMessage) {
  close();
  Impl& d = *impl_;
  d.error.clear();
  if (isOwnPortName(name)) {
    d.error = quoted(name) + " is this program's own output, not an instrument";
    return false;
  }
  if (auto alsa = AlsaIn::connect()) {
    const std::vector<std::string> names = alsa->names();
    for (unsigned i = 0; i < alsa->in->getPortCount(); ++i) {
      if (alsa->in->getPortName(i) != name) continue;
      alsa->onMessage = std::move(onMessage);
      // Drops system exclusive, timing and active sensing, so that only short channel messages
      // reach onInput.
      alsa->in->ignoreTypes(true, true, true);
      alsa->in->setCallback(&AlsaIn::onInput, alsa.get());
      // Cleared so that an error onError reports during openPort is told apart from earlier ones.
      alsa->error.clear();
      alsa->in->openPort(i, kInPortName);
      if (!alsa->in->isPortOpen() || !alsa->error.empty()) {
        d.error = quoted(name) + " refused the connection";
        return false;
      }
      alsa->source = name;
      d.alsa = std::move(alsa);
      return true;
    }
  }
  auto jack = std::make_unique<JackIn>();
  jack->onMessage = std::move(onMessage);
  std::string why = jack->open(name);
  if (!why.empty()) {
    // No client means no JACK server answered, so the name matched no source anywhere.
    d.error = jack->client == nullptr ? quoted(name) + " is not connected" : why;
    return false;
  }
  d.jack = std::move(jack);
  return true;
}

// The ALSA port is closed and its callback cancelled before the RtMidiIn is destroyed. Resetting
// jack runs release, which closes the client and joins the reader.
void MidiInput::close() {
  Impl& d = *impl_;
  if (d.alsa != nullptr) {
    try {
      d.alsa->in->closePort();
      d.alsa->in->cancelCallback();
    } catch (const std::exception& e) {
      sound_log::debug("rtmidi", e.what());
    }
    d.alsa.reset();
  }
  d.jack.reset();
}

bool MidiInput::isOpen() const {
  return impl_->alsa != nullptr || impl_->jack != nullptr;
}

std::string MidiInput::openName() const {
  if (impl_->alsa) return impl_->alsa->source;
  if (impl_->jack) return impl_->jack->source;
  return {};
}

// JACK is checked for a stopped server, a vanished port, or no connection left; ALSA for a name
// that is no longer listed. Any finding closes the input, so the same loss is reported only once.
std::optional<std::string> MidiInput::poll() {
  Impl& d = *impl_;
  std::string text;
  if (d.jack != nullptr) {
    const std::string name = d.jack->source;
    if (d.jack->serverStopped.load())
      text = "The JACK server of the MIDI input " + quoted(name) + " stopped";
    else if (jack_port_by_name(d.jack->client, name.c_str()) == nullptr)
      text = "The MIDI input " + quoted(name) + " is gone";
    // Disconnected in a patchbay: nothing would arrive any more.
    else if (jack_port_connected(d.jack->port) == 0)
      text = "The MIDI input " + quoted(name) + " was disconnected";
  } else if (d.alsa != nullptr) {
    const std::vector<std::string> names = d.alsa->names();
    if (std::find(names.begin(), names.end(), d.alsa->source) == names.end())
      text = "The MIDI input " + quoted(d.alsa->source) + " is gone";
  }
  if (text.empty()) return std::nullopt;
  close();
  return text;
}

std::string MidiInput::errorText() const {
  return impl_->error;
}

}  // namespace fretlark
