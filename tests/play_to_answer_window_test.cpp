// The Play to Answer window: what it offers, what it keeps in the settings
// file, and what it shows, with no input at all and with a MIDI source on a
// real JACK server (jackd with its dummy backend).

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAccessible>
#include <QLabel>
#include <QMdiArea>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "core/listening/listener.h"
#include "core/platform/byte_text.h"
#include "core/settings/ini_file.h"
#include "core/settings/settings.h"
#include "core/sound/backends/sound_log.h"
#include "gui/app/main_window.h"
#include "gui/windows/play_to_answer/play_to_answer_window.h"
#include "support/environment.h"
#include "support/jack_server.h"
#include "support/sound_basics.h"
#include "support/test_program.h"

namespace fretlark {
namespace {

using namespace std::chrono_literals;
using testing::kSlowStateLimit;
using testing::TestProgram;
using testing::waitUntil;

// On the round indicator: a press beyond a short caption is no click.
void clickOption(QRadioButton* option) {
  // Presses six pixels in from the left edge at half the widget's height, so the press lands on
  // the indicator whatever the caption's width.
  QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

// Returns the form that the main window's action loaded, or null when none is loaded, which is why
// every test asserts it before use.
frmPlayToAnswer* openWindow(TestProgram& program) {
  program.mdi().playToAnswerAction()->trigger();
  return program.app().forms.loaded<frmPlayToAnswer>();
}

// Two checks: the Play to Answer item sits directly after Progress in the Options menu, and each
// visible direct child of the window other than a label has an accessible name.
TEST(PlayToAnswerWindow, FollowsProgressInTheOptionsMenuAndNamesEveryControl) {
  const testing::NoSoundServers none;
  TestProgram program;
  program.start();
  const QList<QAction*> items = program.mdi().optionsMenu()->actions();
  EXPECT_EQ(items.indexOf(program.mdi().playToAnswerAction()),
            items.indexOf(program.mdi().progressAction()) + 1);
  frmPlayToAnswer* window = openWindow(program);
  ASSERT_NE(window, nullptr);
  for (QWidget* control : window->findChildren<QWidget*>()) {
    // Labels are skipped because they carry their own text, and so are hidden controls and
    // controls nested inside other children. The class name is streamed so that a failure shows
    // which kind of control lacks a name.
    if (qobject_cast<QLabel*>(control) || !control->isVisibleTo(window) ||
        control->parentWidget() != window)
      continue;
    EXPECT_FALSE(control->accessibleName().isEmpty()) << control->metaObject()->className();
  }
}

TEST(PlayToAnswerWindow, WithoutInputsOnlyOffCanBeChosenAndTheReasonShows) {
  const testing::NoSoundServers none;
  // The file asks for MIDI mode through a port that does not exist. With no sound servers, the
  // window shows Off checked, both input options disabled with a reason for each, and a listener
  // that stays Off.
  TestProgram program(QStringLiteral("[TonewellSetup]\nListenMode=2\nListenMidiPort=gone:out\n"));
  program.start();
  frmPlayToAnswer* window = openWindow(program);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->Option1[0]->isChecked());
  EXPECT_FALSE(window->Option1[2]->isEnabled());
  EXPECT_TRUE(window->lblReason->text().contains(QStringLiteral("No MIDI input")))
      << window->lblReason->text().toStdString();
  // The first item text is printed only to show what was listed when the count is not zero.
  EXPECT_EQ(window->cboDevice->count(), 0) << window->cboDevice->itemText(0).toStdString();
  EXPECT_FALSE(window->Option1[1]->isEnabled());
  EXPECT_TRUE(window->lblReason->text().contains(QStringLiteral("No audio input")));
  EXPECT_EQ(program.mdi().playListener()->mode(), Listener::Mode::Off);
  // The file keeps what was chosen until the user chooses again.
  EXPECT_EQ(readIni(kIniSection, QStringLiteral("ListenMode"), program.iniPath()), "2");
}

TEST(PlayToAnswerWindow, SavingBeforeAnythingWasHeardSaysSoAndWritesNothing) {
  const testing::NoSoundServers none;
  TestProgram program;
  program.start();
  frmPlayToAnswer* window = openWindow(program);
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->Command2->isEnabled());
  // A file left over from an earlier run would make the exists check below fail, so it is removed
  // first.
  const auto path = std::filesystem::path(::testing::TempDir()) / "fretlark-nothing-heard.wav";
  std::filesystem::remove(path);
  // Replacing askSavePath returns the path without opening a dialog. The lambda captures path by
  // reference, and path outlives both clicks.
  window->askSavePath = [&] { return QString::fromStdString(path.string()); };
  // The handler is called directly because the disabled button cannot be clicked.
  window->Command2_Click();
  EXPECT_TRUE(window->lblReason->text().contains(QStringLiteral("Nothing was saved")))
      << window->lblReason->text().toStdString();
  EXPECT_FALSE(std::filesystem::exists(path));
  // Asked and cancelled: nothing said, nothing written.
  window->lblReason->clear();
  window->askSavePath = [] { return QString(); };
  window->Command2_Click();
  EXPECT_TRUE(window->lblReason->text().isEmpty());
}

// A JACK server with a client of the test that sends MIDI.
class WithMidiSource : public ::testing::Test {
 protected:
  // The Qt application and the sound log come first, then a JACK server, where an empty failure()
  // means it started. The sending player must open within 10 s; any failed assertion here stops
  // the test before a program exists.
  void SetUp() override {
    testing::qtApp();
    sound_log::install();
    server_.emplace("ptaw");
    ASSERT_EQ(server_->failure(), "");
    ASSERT_TRUE(player_.open(10s));
  }
  void TearDown() override {
    // The player's client closes before the server it is connected to is destroyed.
    player_.close();
    server_.reset();
  }
  QString source() const { return QString::fromStdString(player_.midiSource()); }

  // The server is kept in an optional so that SetUp constructs it and TearDown destroys it after
  // the player has closed.
  std::optional<testing::JackServer> server_;
  testing::JackPlayer player_;
};

TEST_F(WithMidiSource, ChoosingMidiListensKeepsTheChoiceAndShowsTheNoteHeard) {
  TestProgram program;
  program.start();
  frmPlayToAnswer* window = openWindow(program);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->Option1[2]->isEnabled());
  // The source must appear in the port list under its plain name; findText gives -1 if it does
  // not.
  const int at = window->cboPort->findText(source());
  ASSERT_GE(at, 0);
  window->cboPort->setCurrentIndex(at);
  EXPECT_TRUE(program.mdi().listeningText().isEmpty()) << "nothing told before listening";
  // One click both starts listening and writes ListenMode, since the file is read back straight
  // after.
  clickOption(window->Option1[2]);
  Listener& listener = *program.mdi().playListener();
  EXPECT_EQ(listener.mode(), Listener::Mode::Midi);
  EXPECT_EQ(readIni(kIniSection, QStringLiteral("ListenMode"), program.iniPath()), "2");
  // The main window tells it along its bottom, with the source.
  const QString told = program.mdi().listeningText();
  EXPECT_TRUE(told.contains(QStringLiteral("MIDI")) && told.contains(source()))
      << told.toStdString();
  const QLabel* indicator = program.mdi().listeningIndicator();
  QWidget* view = program.mdi().area()->viewport();
  ASSERT_NE(indicator, nullptr);
  // The indicator lies on the main window, over the client area: map through
  // the main window, their common ancestor.
  QWidget* mainWindow = indicator->parentWidget();
  // The indicator's origin is mapped into the main window and from there into viewport
  // coordinates. For example, with a viewport 400 pixels tall and an indicator 20 pixels tall, the
  // top must exceed 360.
  const QRect shown(view->mapFrom(mainWindow, indicator->mapTo(mainWindow, QPoint(0, 0))),
                    indicator->size());
  EXPECT_TRUE(view->rect().contains(shown));
  EXPECT_GT(shown.top(), view->height() - 2 * indicator->height()) << "along the bottom";
  EXPECT_EQ(readIni(kIniSection, QStringLiteral("ListenMidiPort"), program.iniPath()), source());

  std::vector<int> played;
  QObject::connect(&listener, &Listener::notePlayed,
                   [&](const PlayedNote& note) { played.push_back(note.midi); });
  // Sending before the listener's connection exists could lose the note, so the test waits for it
  // first.
  ASSERT_TRUE(waitUntil([&] { return player_.midiConnected(); }, kSlowStateLimit));
  // The xrun count is taken before sending so that a cycle missed during sending can be detected.
  const int missed = player_.xruns();
  // The note-on for note 69 is sent until the listener reports a note; sent must be at least one.
  const int sent = player_.sendMidiUntil({{0x90, 69, 90}}, [&] { return !played.empty(); });
  ASSERT_GT(sent, 0);
  // With a cycle missed, it may have come twice.
  if (sent == 1 && player_.xruns() == missed) EXPECT_EQ(played, std::vector<int>{69});
  // However many repeats arrived, each reported note must be 69.
  EXPECT_EQ(std::count(played.begin(), played.end(), 69), long(played.size()));
  // Note 69 with no cents off is shown as A4 in tune.
  EXPECT_EQ(window->lblHeard->text(), QStringLiteral("A4 in tune"));

  // The sensitivity is kept; listening goes on after the window closes, and
  // stops with Off.
  window->sldSensitivity->setValue(8);
  // Moving the slider writes the value at once, with no separate apply step.
  EXPECT_EQ(readIni(kIniSection, QStringLiteral("ListenSensitivity"), program.iniPath()), "8");
  // Closing the window with Command1 leaves the listener in MIDI mode.
  QTest::mouseClick(window->Command1, Qt::LeftButton);
  EXPECT_EQ(listener.mode(), Listener::Mode::Midi);
  // On reopening, the window reads its state back: MIDI stays checked and the slider shows 8.
  window = openWindow(program);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->Option1[2]->isChecked());
  EXPECT_EQ(window->sldSensitivity->value(), 8);
  // Choosing Off stops the listener, writes 0 and clears the main window's text.
  clickOption(window->Option1[0]);
  EXPECT_EQ(listener.mode(), Listener::Mode::Off);
  EXPECT_EQ(readIni(kIniSection, QStringLiteral("ListenMode"), program.iniPath()), "0");
  EXPECT_TRUE(program.mdi().listeningText().isEmpty());
}

TEST_F(WithMidiSource, ASourceThatVanishesIsToldOnceAndListeningGoesOff) {
  TestProgram program;
  program.start();
  frmPlayToAnswer* window = openWindow(program);
  ASSERT_NE(window, nullptr);
  window->cboPort->setCurrentIndex(window->cboPort->findText(source()));
  clickOption(window->Option1[2]);
  Listener& listener = *program.mdi().playListener();
  ASSERT_EQ(listener.mode(), Listener::Mode::Midi);
  int told = 0;
  QObject::connect(&listener, &Listener::inputLost, [&] { ++told; });
  // The name is captured before the port is dropped, because source() may no longer give it
  // afterwards.
  const QString gone = source();
  player_.dropMidiPort();
  ASSERT_TRUE(waitUntil([&] { return told > 0; }, 3s));
  // The predicate never holds, so this simply waits 300 ms, long enough for a second, late notice
  // to be counted.
  waitUntil([] { return false; }, 300ms);
  EXPECT_EQ(told, 1);
  // The notice names the port that was lost.
  EXPECT_TRUE(program.mdi().noticeText().contains(gone))
      << program.mdi().noticeText().toStdString();
  EXPECT_EQ(listener.mode(), Listener::Mode::Off);
  EXPECT_TRUE(window->Option1[0]->isChecked());
  EXPECT_TRUE(program.mdi().listeningText().isEmpty()) << "no listening told after the loss";
}

// A port whose name holds a line break and a right-to-left override: the
// list shows both visibly, and what is kept and opened is the name itself.
TEST_F(WithMidiSource, AnOddNameShowsVisiblyAndIsKeptAsItIs) {
  // JackNoStartServer makes this client join the fixture's server instead of starting one of its
  // own.
  jack_client_t* instrument = jack_client_open("odd", JackNoStartServer, nullptr);
  ASSERT_NE(instrument, nullptr);
  ASSERT_EQ(jack_activate(instrument), 0);
  jack_port_t* port = jack_port_register(instrument,
                                         "\xe2\x80\xae"
                                         "syek\nbass \xff",
                                         JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
  ASSERT_NE(port, nullptr);
  // The full port name is converted with textOfBytes, the form the window is expected to store as
  // item data.
  const QString name = textOfBytes(jack_port_name(port));
  {
    // The program lives in this block so that it is destroyed before the test's client closes.
    TestProgram program;
    program.start();
    frmPlayToAnswer* window = openWindow(program);
    ASSERT_NE(window, nullptr);
    // The match is on the stored data, not on the displayed text, which differs.
    const int at = window->cboPort->findData(name);
    ASSERT_GE(at, 0);
    const QString shown = window->cboPort->itemText(at);
    // The displayed entry is the client name, a colon, and the port name with each odd character
    // shown as a visible marker.
    EXPECT_EQ(shown, QString::fromUtf8(jack_get_client_name(instrument)) +
                         QStringLiteral(":<U+202E>syek\u240Abass <FF>"));
    window->cboPort->setCurrentIndex(at);
    clickOption(window->Option1[2]);
    EXPECT_EQ(program.mdi().playListener()->mode(), Listener::Mode::Midi)
        << window->lblReason->text().toStdString();
    EXPECT_EQ(Settings(program.iniPath()).read(keys::ListenMidiPort), name);
    QTest::mouseClick(window->Command1, Qt::LeftButton);
    // Closing the window and stopping the listener by hand, then reopening, shows that the stored
    // exact name is selected again and the listener returns to MIDI mode.
    program.mdi().playListener()->stop();
    window = openWindow(program);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->cboPort->currentData().toString(), name);
    EXPECT_EQ(program.mdi().playListener()->mode(), Listener::Mode::Midi);
  }
  jack_client_close(instrument);
}

TEST(HeardNoteText, NamesTheNoteItsOctaveAndTheCentsOff) {
  // Cents are rounded to whole numbers, so 0.2 shows as in tune, 12.4 as +12 and -49.6 as −50,
  // written with a minus sign.
  EXPECT_EQ(heardNoteText(40, 0.2f), QStringLiteral("E2 in tune"));
  EXPECT_EQ(heardNoteText(61, 12.4f), QStringLiteral("C#4 +12 cents"));
  EXPECT_EQ(heardNoteText(60, -49.6f), QStringLiteral("C4 \u221250 cents"));
}

}  // namespace
}  // namespace fretlark
