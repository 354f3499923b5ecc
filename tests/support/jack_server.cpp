#include "support/jack_server.h"

#include <fcntl.h>
#include <jack/midiport.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <thread>

#include "core/sound/backends/builtin_synth.h"
#include "core/sound/backends/sound_log.h"
#include "core/sound/midi_backend.h"
#include "support/sound_basics.h"

namespace fretlark::testing {

using namespace std::chrono_literals;

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

namespace {

std::string serverName(const std::string& tag) {
  static int serial = 0;
  return "fretlark-" + tag + "-" + std::to_string(getpid()) + "-" + std::to_string(++serial);
}

std::optional<std::string> findInPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    const auto candidate = std::filesystem::path(dir) / program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return std::nullopt;
}

}  // namespace

JackServer::JackServer(const std::string& tag)
    : name_(serverName(tag)),
      log_((std::filesystem::temp_directory_path() / (name_ + ".log")).string()),
      server_("JACK_DEFAULT_SERVER", name_),
      noStart_("JACK_NO_START_SERVER", "1") {
  sound_log::install();  // JACK's complaints while the server starts stay quiet
  std::filesystem::remove(log_);
  start();
}

JackServer::~JackServer() {
  stop();
  std::filesystem::remove(log_);
}

bool JackServer::start() {
  stop();
  failure_.clear();
  const auto jackd = findInPath("jackd");
  if (!jackd) {
    failure_ =
        "jackd is not installed (Debian package jackd2): these tests need a real JACK server";
    return false;
  }
  // JACK keeps a table of eight servers for the whole machine, which other
  // tests running beside this one share: a full table is waited out.
  const auto end = std::chrono::steady_clock::now() + kSlowStateLimit;
  for (;;) {
    const std::size_t logged = log().size();
    if (!spawn(*jackd)) return false;
    if (waitUntilUp(end)) return true;
    const bool tableFull =
        pid_ == 0 && log().find("Too many servers already active", logged) != std::string::npos;
    if (!tableFull || std::chrono::steady_clock::now() >= end) break;
    std::this_thread::sleep_for(200ms);
  }
  failure_ = "jackd " + name_ + (pid_ == 0 ? " ended at start" : " did not answer") + ":\n" + log();
  return false;
}

bool JackServer::spawn(const std::string& jackd) {
  std::vector<std::string> args = {jackd, "-n", name_, "-d", "dummy", "-r", "48000", "-p", "256"};
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  // A server started again adds to the log of the first.
  const int logFd = open(log_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (logFd < 0) {
    failure_ = "the server's log " + log_ + " could not be opened: " + std::strerror(errno);
    return false;
  }
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ == 0) {
    // Only what is safe between fork and exec. A test program that dies
    // takes its server with it, stopped as ever with SIGTERM.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(127);
    // jackd does not guard its writes to the sockets of clients that went
    // away: at the stop, such a write would end it by SIGPIPE before it gave
    // its slot in JACK's table of servers back. Ignored, it stays so in jackd.
    signal(SIGPIPE, SIG_IGN);
    dup2(logFd, STDOUT_FILENO);
    dup2(logFd, STDERR_FILENO);
    execv(argv[0], argv.data());
    _exit(127);
  }
  const int forkError = errno;
  close(logFd);
  if (pid_ < 0) {
    pid_ = 0;
    failure_ = std::string("jackd could not be started: ") + std::strerror(forkError);
    return false;
  }
  return true;
}

// Up is when a client gets in. A loaded machine can take seconds for it; a
// server that ends instead fails at once.
bool JackServer::waitUntilUp(std::chrono::steady_clock::time_point end) {
  const auto limit =
      std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
  const bool answered = waitUntil(
      [this] {
        if (exited()) return true;
        jack_client_t* probe =
            jack_client_open("fretlark-probe", jack_options_t(JackNoStartServer | JackServerName),
                             nullptr, name_.c_str());
        if (probe != nullptr) jack_client_close(probe);
        return probe != nullptr;
      },
      std::max(limit, std::chrono::milliseconds(0)));
  return answered && pid_ != 0;
}

bool JackServer::exited() {
  if (pid_ <= 0) return true;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
  if (WIFSIGNALED(status))
    std::cerr << "jackd " << name_ << " ended by signal " << WTERMSIG(status) << "\n";
  pid_ = 0;
  return true;
}

void JackServer::stop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  // A server a test left stopped (SIGSTOP) must run to end on its own.
  kill(pid_, SIGCONT);
  for (int i = 0; i < 6000 && !exited(); ++i) std::this_thread::sleep_for(10ms);
  // Never SIGKILL: a server that does not end cleanly keeps its slot in
  // JACK's table of servers and its lock on JACK's metadata database, which
  // every later server on this machine then lacks.
  if (pid_ != 0) {
    std::cerr << "jackd " << name_ << " (process " << pid_
              << ") still runs 60 s after SIGTERM; it is left running\n";
    pid_ = 0;
  }
}

std::string JackServer::log() const {
  std::ifstream in(log_);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<float> guitarNote(int midi, double seconds) {
  BuiltinSynth synth(BuiltinSynth::Mode::Offline);
  if (synth.open() != kMidiOk) return {};
  synth.send(0xC0, 24, 0);
  synth.send(0x90, static_cast<std::uint8_t>(midi), 100);
  const int frames = static_cast<int>(seconds * BuiltinSynth::kSampleRate);
  std::vector<float> left(frames), right(frames), mono(frames);
  synth.render(frames, left.data(), right.data());
  for (int i = 0; i < frames; ++i) mono[i] = 0.5f * (left[i] + right[i]);
  return mono;
}

JackPlayer::~JackPlayer() {
  close();
}

bool JackPlayer::open(std::chrono::milliseconds limit) {
  const bool opened = waitUntil(
      [this] {
        client_ = jack_client_open("player", JackNoStartServer, nullptr);
        return client_ != nullptr;
      },
      limit);
  if (!opened) return false;
  name_ = jack_get_client_name(client_);
  midiOut_ = jack_port_register(client_, "keys", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
  audioOut_ = jack_port_register(client_, "guitar", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
  jack_set_process_callback(client_, &JackPlayer::process, this);
  jack_set_xrun_callback(
      client_,
      [](void* arg) {
        static_cast<JackPlayer*>(arg)->xruns_++;
        return 0;
      },
      this);
  return midiOut_ != nullptr && audioOut_ != nullptr && jack_activate(client_) == 0;
}

void JackPlayer::close() {
  if (client_ == nullptr) return;
  jack_client_close(client_);
  client_ = nullptr;
}

int JackPlayer::process(jack_nframes_t frames, void* arg) {
  auto* self = static_cast<JackPlayer*>(arg);
  std::lock_guard lock(self->mutex_);
  if (self->midiOut_ != nullptr) {
    void* midi = jack_port_get_buffer(self->midiOut_, frames);
    jack_midi_clear_buffer(midi);
    for (const auto& message : self->pendingMidi_)
      jack_midi_event_write(midi, 0, message.data(), message.size());
  }
  self->pendingMidi_.clear();
  auto* audio = static_cast<float*>(jack_port_get_buffer(self->audioOut_, frames));
  for (jack_nframes_t i = 0; i < frames; ++i)
    audio[i] = self->audioAt_ < self->audio_.size() ? self->audio_[self->audioAt_++] : 0.f;
  return 0;
}

void JackPlayer::sendMidi(std::vector<std::uint8_t> message) {
  std::lock_guard lock(mutex_);
  pendingMidi_.push_back(std::move(message));
}

int JackPlayer::sendMidiUntil(const std::vector<std::vector<std::uint8_t>>& messages,
                              const std::function<bool()>& heard) {
  const auto end = std::chrono::steady_clock::now() + kSlowStateLimit;
  for (int sent = 1;; ++sent) {
    const int missed = xruns();
    {
      std::lock_guard lock(mutex_);
      pendingMidi_.insert(pendingMidi_.end(), messages.begin(), messages.end());
    }
    // A late cycle delivers late: a missed one only counts as a loss once
    // the messages had time to arrive.
    const auto patience = std::chrono::steady_clock::now() + 2s;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    waitUntil(
        [&] {
          return heard() || (xruns() != missed && std::chrono::steady_clock::now() >= patience);
        },
        std::max(left, 0ms));
    if (heard()) return sent;
    if (xruns() == missed || std::chrono::steady_clock::now() >= end) return 0;
  }
}

bool JackPlayer::midiWritten() {
  std::lock_guard lock(mutex_);
  return pendingMidi_.empty();
}

void JackPlayer::playAudio(std::vector<float> samples) {
  std::lock_guard lock(mutex_);
  audio_ = std::move(samples);
  audioAt_ = 0;
}

bool JackPlayer::audioDone() {
  std::lock_guard lock(mutex_);
  return audioAt_ >= audio_.size();
}

std::size_t JackPlayer::audioPosition() {
  std::lock_guard lock(mutex_);
  return audioAt_;
}

bool JackPlayer::feedCapture(const std::string& clientPrefix) {
  const std::string pattern = "^" + clientPrefix + ".*:";
  const char** inputs =
      jack_get_ports(client_, pattern.c_str(), JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput);
  if (inputs == nullptr) return false;
  const std::string capture = inputs[0];
  jack_free(inputs);
  jack_disconnect(client_, "system:capture_1", capture.c_str());
  const std::string guitar = name_ + ":guitar";
  return jack_connect(client_, guitar.c_str(), capture.c_str()) == 0;
}

void JackPlayer::dropMidiPort() {
  jack_port_t* port = nullptr;
  {
    std::lock_guard lock(mutex_);
    std::swap(port, midiOut_);
  }
  if (port != nullptr) jack_port_unregister(client_, port);
}

bool JackPlayer::midiConnected() {
  std::lock_guard lock(mutex_);
  return client_ != nullptr && midiOut_ != nullptr && jack_port_connected(midiOut_) > 0;
}

std::string JackPlayer::midiSource() const {
  return name_ + ":keys";
}

}  // namespace fretlark::testing
