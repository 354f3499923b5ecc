// The Play to Answer window: what it offers, what it keeps in the settings
// file, and what it shows, with no input at all and with a MIDI source on a
// real JACK server (jackd with its dummy backend).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <jack/jack.h>
#include <jack/midiport.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAccessible>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <thread>

#include "app/mdi_form.h"
#include "listening/listener.h"
#include "listening/play_to_answer_window.h"
#include "settings/ini_file.h"
#include "settings/settings.h"
#include "sound/backends/sound_log.h"
#include "support/test_program.h"

extern char** environ;

namespace fretlark {
namespace {

using namespace std::chrono_literals;
using testing::TestProgram;

class ScopedEnv {
 public:
  ScopedEnv(std::string name, std::string value) : name_(std::move(name)) {
    if (const char* old = std::getenv(name_.c_str())) old_ = old;
    setenv(name_.c_str(), value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_.c_str(), old_->c_str(), 1);
    else
      unsetenv(name_.c_str());
  }

 private:
  std::string name_;
  std::optional<std::string> old_;
};

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

std::string emptyFile(const char* name) {
  const auto path = std::filesystem::path(::testing::TempDir()) / name;
  std::ofstream{path};
  return path.string();
}

// No sound server and no sound card within reach, whatever the machine has:
// PulseAudio and ALSA pointed at nothing, JACK at a server that is not there.
struct NoInputs {
  ScopedEnv pulse{"PULSE_SERVER", "unix:/nonexistent/fretlark/pulse"};
  ScopedEnv alsa{"ALSA_CONFIG_PATH", emptyFile("fretlark-listen-empty-alsa.conf")};
  ScopedEnv jack{"JACK_DEFAULT_SERVER", "fretlark-listen-nobody-" + std::to_string(getpid())};
};

// On the round indicator: a press beyond a short caption is no click.
void clickOption(QRadioButton* option) {
  QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

frmPlayToAnswer* openWindow(TestProgram& program) {
  program.mdi().PlayToAnswer->trigger();
  return program.app().forms.loaded<frmPlayToAnswer>();
}

TEST(PlayToAnswerWindow, FollowsProgressInTheOptionsMenuAndNamesEveryControl) {
  NoInputs none;
  TestProgram program;
  program.start();
  const QList<QAction*> items = program.mdi().Opt->actions();
  EXPECT_EQ(items.indexOf(program.mdi().PlayToAnswer), items.indexOf(program.mdi().Progress) + 1);
  frmPlayToAnswer* window = openWindow(program);
  ASSERT_NE(window, nullptr);
  for (QWidget* control : window->findChildren<QWidget*>()) {
    if (qobject_cast<QLabel*>(control) || !control->isVisibleTo(window) ||
        control->parentWidget() != window)
      continue;
    EXPECT_FALSE(control->accessibleName().isEmpty()) << control->metaObject()->className();
  }
}

TEST(PlayToAnswerWindow, WithoutInputsOnlyOffCanBeChosenAndTheReasonShows) {
  NoInputs none;
  TestProgram program(QStringLiteral("[TonewellSetup]\nListenMode=2\nListenMidiPort=gone:out\n"));
  program.start();
  frmPlayToAnswer* window = openWindow(program);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->Option1[0]->isChecked());
  EXPECT_FALSE(window->Option1[2]->isEnabled());
  EXPECT_TRUE(window->lblReason->text().contains(QStringLiteral("No MIDI input")))
      << window->lblReason->text().toStdString();
  EXPECT_EQ(window->cboDevice->count(), 0) << window->cboDevice->itemText(0).toStdString();
  EXPECT_FALSE(window->Option1[1]->isEnabled());
  EXPECT_TRUE(window->lblReason->text().contains(QStringLiteral("No audio input")));
  EXPECT_EQ(program.mdi().PlayListener->mode(), Listener::Mode::Off);
  // The file keeps what was chosen until the user chooses again.
  EXPECT_EQ(ReadIni(kIniSection, QStringLiteral("ListenMode"), program.iniPath()), "2");
}

// A JACK server with a client of the test that sends MIDI.
class WithMidiSource : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::qtApp();
    sound_log::install();
    name_ = "fretlark-ptaw-" + std::to_string(getpid());
    server_.emplace("JACK_DEFAULT_SERVER", name_);
    std::string jackd = "/usr/bin/jackd";
    ASSERT_EQ(access(jackd.c_str(), X_OK), 0) << "jackd is not installed (Debian package jackd2)";
    std::vector<std::string> args = {jackd, "-n", name_, "-d", "dummy", "-r", "48000", "-p", "256"};
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    ASSERT_EQ(posix_spawn(&pid_, jackd.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_TRUE(waitUntil(
        [this] {
          client_ = jack_client_open("keyboard", JackNoStartServer, nullptr);
          return client_ != nullptr;
        },
        10s));
    port_ = jack_port_register(client_, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    jack_set_process_callback(client_, &WithMidiSource::process, this);
    ASSERT_EQ(jack_activate(client_), 0);
  }
  void TearDown() override {
    if (client_ != nullptr) jack_client_close(client_);
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      kill(pid_, SIGCONT);
      for (int i = 0; i < 500 && waitpid(pid_, nullptr, WNOHANG) != pid_; ++i)
        std::this_thread::sleep_for(10ms);
    }
  }
  static int process(jack_nframes_t frames, void* arg) {
    auto* self = static_cast<WithMidiSource*>(arg);
    void* buffer = jack_port_get_buffer(self->port_, frames);
    jack_midi_clear_buffer(buffer);
    std::lock_guard lock(self->mutex_);
    for (const auto& m : self->pending_) jack_midi_event_write(buffer, 0, m.data(), m.size());
    self->pending_.clear();
    return 0;
  }
  void send(std::vector<std::uint8_t> message) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(message));
  }
  QString source() const {
    return QString::fromStdString(std::string(jack_get_client_name(client_)) + ":out");
  }

  std::string name_;
  std::optional<ScopedEnv> server_;
  pid_t pid_ = 0;
  jack_client_t* client_ = nullptr;
  jack_port_t* port_ = nullptr;
  std::mutex mutex_;
  std::vector<std::vector<std::uint8_t>> pending_;
};

TEST_F(WithMidiSource, ChoosingMidiListensKeepsTheChoiceAndShowsTheNoteHeard) {
  TestProgram program;
  program.start();
  frmPlayToAnswer* window = openWindow(program);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->Option1[2]->isEnabled());
  const int at = window->cboPort->findText(source());
  ASSERT_GE(at, 0);
  window->cboPort->setCurrentIndex(at);
  clickOption(window->Option1[2]);
  Listener& listener = *program.mdi().PlayListener;
  EXPECT_EQ(listener.mode(), Listener::Mode::Midi);
  EXPECT_EQ(ReadIni(kIniSection, QStringLiteral("ListenMode"), program.iniPath()), "2");
  EXPECT_EQ(ReadIni(kIniSection, QStringLiteral("ListenMidiPort"), program.iniPath()), source());

  std::vector<int> played;
  QObject::connect(&listener, &Listener::notePlayed,
                   [&](const PlayedNote& note) { played.push_back(note.midi); });
  std::this_thread::sleep_for(50ms);
  send({0x90, 69, 90});
  ASSERT_TRUE(waitUntil([&] { return !played.empty(); }, 3s));
  EXPECT_EQ(played, std::vector<int>{69});
  EXPECT_EQ(window->lblHeard->text(), QStringLiteral("A4 in tune"));

  // The sensitivity is kept; listening goes on after the window closes, and
  // stops with Off.
  window->sldSensitivity->setValue(8);
  EXPECT_EQ(ReadIni(kIniSection, QStringLiteral("ListenSensitivity"), program.iniPath()), "8");
  QTest::mouseClick(window->Command1, Qt::LeftButton);
  EXPECT_EQ(listener.mode(), Listener::Mode::Midi);
  window = openWindow(program);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->Option1[2]->isChecked());
  EXPECT_EQ(window->sldSensitivity->value(), 8);
  clickOption(window->Option1[0]);
  EXPECT_EQ(listener.mode(), Listener::Mode::Off);
  EXPECT_EQ(ReadIni(kIniSection, QStringLiteral("ListenMode"), program.iniPath()), "0");
}

TEST_F(WithMidiSource, ASourceThatVanishesIsToldOnceAndListeningGoesOff) {
  TestProgram program;
  program.start();
  frmPlayToAnswer* window = openWindow(program);
  ASSERT_NE(window, nullptr);
  window->cboPort->setCurrentIndex(window->cboPort->findText(source()));
  clickOption(window->Option1[2]);
  Listener& listener = *program.mdi().PlayListener;
  ASSERT_EQ(listener.mode(), Listener::Mode::Midi);
  int told = 0;
  QObject::connect(&listener, &Listener::inputLost, [&] { ++told; });
  const QString gone = source();
  jack_port_unregister(client_, port_);
  ASSERT_TRUE(waitUntil([&] { return told > 0; }, 3s));
  waitUntil([] { return false; }, 300ms);
  EXPECT_EQ(told, 1);
  EXPECT_TRUE(program.mdi().noticeText().contains(gone))
      << program.mdi().noticeText().toStdString();
  EXPECT_EQ(listener.mode(), Listener::Mode::Off);
  EXPECT_TRUE(window->Option1[0]->isChecked());
}

TEST(HeardNoteText, NamesTheNoteItsOctaveAndTheCentsOff) {
  EXPECT_EQ(heardNoteText(40, 0.2f), QStringLiteral("E2 in tune"));
  EXPECT_EQ(heardNoteText(61, 12.4f), QStringLiteral("C#4 +12 cents"));
  EXPECT_EQ(heardNoteText(60, -49.6f), QStringLiteral("C4 \u221250 cents"));
}

}  // namespace
}  // namespace fretlark
