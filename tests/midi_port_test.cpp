/*
 * Tests MIDI output at three levels: packing of short messages, the port object's open, close and
 * send rules with their error reports, and the whole program's use of sound at start-up, on a
 * right answer, on input and from the Sound menu. The Port fixture routes port failures into the
 * scripted platform's message boxes, as the program does. BarePort instead collects the failures
 * in a vector. Program-level tests build a TestProgram from settings text and call start(). They
 * then read the RecordingBackend's calls and sent messages and the platform's boxes. A packed
 * message holds the status in the low byte, data1 in the next and data2 in the third.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>

#include "core/settings/ini_file.h"
#include "core/sound/midi_port.h"
#include "gui/app/main_window.h"
#include "gui/windows/staff/staff_window.h"
#include "support/test_program.h"

namespace fretlark {
namespace {

using testing::TestProgram;
using Call = RecordingBackend::Call;

// Bank select on channel 0 with value 0: status 0xB0, data1 0 (controller 0), data2 0. It is
// expected before each program change.
constexpr std::uint32_t kBankSelect0 = 0x0000B0;

// The silencing sequence is 32 messages: controllers 120 and 123 on each of the 16 channels,
// channel 0 first. So a soundNote() after it sends 34 messages and a lone note-on after it makes
// 33.
std::vector<std::uint32_t> allNotesOff() {
  return testing::allNotesOffMessages();
}

// Takes the first vector by value, so the caller's copy is left alone, and returns it with b's
// messages appended after its own.
std::vector<std::uint32_t> concat(std::vector<std::uint32_t> a,
                                  const std::vector<std::uint32_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The port and its commands alone: no windows.
struct Port {
  ScriptedPlatform platform;
  RecordingBackend midi;
  // Declared after midi because members are built in declaration order, and the port needs the
  // backend to exist when it gets the reference.
  MidiPort port{midi};

  // As the program does: a failure comes up in a message box with the backend's text.
  Port() {
    // The box gets the backend's error text, so tests can compare a box against
    // midi.errorText(code).
    port.setErrorHandler([this](const MidiPortError& error) {
      MessageBoxRequest box;
      box.text = QString::fromStdString(error.text);
      platform.messageBox(box);
    });
  }

  // Clears the recording after the open, so a test sees only the calls that come after this setup.
  // The default -1 is the device number passed on to the backend.
  void open(int device = -1) {
    port.open(static_cast<std::int16_t>(device));
    midi.clear();
  }
  size_t boxes() const { return platform.boxes().size(); }
  // A note as the studies sound it, after silencing every channel.
  void soundNote() {
    // With sound on and an open port this sends the 32 silencing messages, then 0x1B3C90 (note 60,
    // velocity 27 on channel 0), then the note-off 0x3C90.
    port.allNotesOff();
    port.noteOn(0, 60, 27);
    port.noteOff(0, 60);
  }
};

// --- MIDI_OUT

TEST(PackShortMsg, PacksStatusAndDataBytesAndRefusesBytesOutOfRange) {
  // Status bytes must lie in 0x80–0xFF and data bytes in 0–127. For example 0x90, 60, 27 packs as
  // 0x1B3C90, since 60 is 0x3C and 27 is 0x1B, while 0x7F or a data byte of 128 gives nullopt.
  struct Case {
    int status, data1, data2;
    std::optional<std::uint32_t> packed;
  };
  const Case cases[] = {
      {0x90, 60, 27, 0x1B3C90},     {0xB0, 120, 0, 0x78B0},
      {0xC0, 5, 0, 0x5C0},          {0x80, 0, 0, 0x80},
      {0xFF, 127, 127, 0x7F7FFF},   {0x7F, 0, 0, std::nullopt},    // not a status byte
      {0x100, 0, 0, std::nullopt},  {0xC0, 128, 0, std::nullopt},  // program 128 of a long list
      {0x90, -1, 0, std::nullopt},  {0x90, 60, 128, std::nullopt},
      {0x90, 60, -1, std::nullopt}, {0xC0, 32767, 0, std::nullopt},
  };
  // Each case also goes through the port. A refused message must reach the backend as nothing at
  // all and must raise no box.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.status << " " << c.data1 << " " << c.data2);
    EXPECT_EQ(packShortMessage(c.status, c.data1, c.data2), c.packed);
    Port port;
    port.open();
    port.port.sendShortMessage(c.status, c.data1, c.data2);
    const std::vector<std::uint32_t> sent =
        c.packed ? std::vector{*c.packed} : std::vector<std::uint32_t>{};
    EXPECT_EQ(port.midi.sent(), sent);
    EXPECT_EQ(port.boxes(), 0u) << "a refused message is not a device error";
  }
}

// A close with nothing open must not reach the backend. An open on an already open port closes it
// first, and a second close does nothing, which gives exactly Open(-1), Close, Open(2), Close.
TEST(MidiPort, OpenClosesThePortFirstAndCloseWithoutAPortDoesNothing) {
  Port port;
  port.port.close();
  EXPECT_TRUE(port.midi.calls().empty());

  EXPECT_TRUE(port.port.open(-1));
  EXPECT_TRUE(port.port.isOpen());
  EXPECT_TRUE(port.port.open(2));
  port.port.close();
  port.port.close();
  EXPECT_FALSE(port.port.isOpen());

  const auto& calls = port.midi.calls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].kind, Call::Open);
  EXPECT_EQ(calls[0].device, -1);
  EXPECT_EQ(calls[1].kind, Call::Close);
  EXPECT_EQ(calls[2].kind, Call::Open);
  EXPECT_EQ(calls[2].device, 2);
  EXPECT_EQ(calls[3].kind, Call::Close);
  EXPECT_EQ(port.boxes(), 0u);
}

// After the fixture's open the recording is empty, so one recorded call while the box shows means
// the failed Close has happened and the new Open has not. The port already reports closed at that
// point, so the failed handle is dropped rather than kept.
TEST(MidiPort, AFailedCloseForgetsTheHandleAndIsShownBeforeTheOpen) {
  Port port;
  port.open(0);
  port.midi.failClose = kMidiCloseFailed;
  size_t callsWhileBoxOpen = 0;
  bool openWhileBoxOpen = true;
  port.platform.setWhileBoxOpen([&] {
    callsWhileBoxOpen = port.midi.calls().size();
    openWhileBoxOpen = port.port.isOpen();
  });

  EXPECT_TRUE(port.port.open(1));

  ASSERT_EQ(port.boxes(), 1u);
  EXPECT_EQ(port.platform.boxes()[0].text,
            QString::fromStdString(port.midi.errorText(kMidiCloseFailed)));
  EXPECT_EQ(callsWhileBoxOpen, 1u) << "the box comes after the close and before the open";
  EXPECT_FALSE(openWhileBoxOpen);
  ASSERT_EQ(port.midi.calls().size(), 2u);
  EXPECT_EQ(port.midi.calls()[1].kind, Call::Open);
  EXPECT_EQ(port.midi.openDevice(), 1);
}

// A failed open shows one plain Ok box with no icon. Sends on the still-closed port then neither
// reach the backend nor add boxes. The next failing open adds exactly one box. Once an open
// succeeds, a soundNote sends all 34 messages without a further box.
TEST(MidiPort, AFailedOpenShowsOneBoxAndTheClosedPortStaysQuietUntilTheNextOpen) {
  Port port;
  port.port.setSoundOn(true);
  port.midi.failOpen = kMidiOpenFailed;

  EXPECT_FALSE(port.port.open(0));
  EXPECT_FALSE(port.port.isOpen());
  ASSERT_EQ(port.boxes(), 1u);
  EXPECT_EQ(port.platform.boxes()[0].text,
            QString::fromStdString(port.midi.errorText(kMidiOpenFailed)));
  EXPECT_EQ(port.platform.boxes()[0].buttons, MessageBoxRequest::Buttons::Ok);
  EXPECT_EQ(port.platform.boxes()[0].icon, MessageBoxRequest::Icon::None);

  port.soundNote();
  port.soundNote();
  EXPECT_EQ(port.boxes(), 1u) << "the failed open already told the user";
  EXPECT_TRUE(port.midi.sent().empty());

  // The next attempt reports again, once.
  port.port.open(0);
  port.soundNote();
  EXPECT_EQ(port.boxes(), 2u);

  port.midi.failOpen = 0;
  EXPECT_TRUE(port.port.open(0));
  port.soundNote();
  EXPECT_EQ(port.boxes(), 2u);
  EXPECT_EQ(port.midi.sent().size(), 34u);
}

// In the closed case the first send reports kMidiNotOpen once, and the later open succeeds, so the
// box count stays 1. In the vanished case the sends keep failing after the reopen, and that open's
// first failed send adds a second box.
TEST(MidiPort, SendsOnAClosedOrVanishedPortShowOneBoxPerOpen) {
  struct Case {
    const char* name;
    bool closeFirst;  // closed by the program (sound off), or open but refusing
    int sendError;
  };
  const Case cases[] = {{"closed", true, 0}, {"vanished", false, kMidiSendFailed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Port port;
    port.port.setSoundOn(true);
    port.open(1);
    port.midi.failSend = c.sendError;
    if (c.closeFirst) port.port.close();

    // Choosing an instrument, then two notes.
    port.port.programChange(0, 0, 3);
    port.soundNote();
    port.soundNote();
    ASSERT_EQ(port.boxes(), 1u);
    EXPECT_EQ(
        port.platform.boxes()[0].text,
        QString::fromStdString(port.midi.errorText(c.closeFirst ? kMidiNotOpen : c.sendError)));

    // An open attempt starts a new fault; a port that still refuses is shown once more.
    port.midi.failSend = c.sendError;
    port.port.open(1);
    port.soundNote();
    EXPECT_EQ(port.boxes(), c.closeFirst ? 1u : 2u);
  }
}

// --- The port on its own

// A port with no program around it, its failures collected.
struct BarePort {
  RecordingBackend midi;
  MidiPort port{midi};
  std::vector<MidiPortError> errors;
  BarePort() {
    port.setErrorHandler([this](const MidiPortError& error) { errors.push_back(error); });
  }
  // Collects only Send messages recorded from index call onward, so a test can see what one step
  // sent, such as the close.
  std::vector<std::uint32_t> sentSince(size_t call) const {
    std::vector<std::uint32_t> sent;
    for (size_t i = call; i < midi.calls().size(); ++i)
      if (midi.calls()[i].kind == Call::Send) sent.push_back(midi.calls()[i].message);
    return sent;
  }
};

// At close the port ends each note it still believes sounding by sending a note-on with velocity 0
// on that note's channel, in striking order, before the Close call. For example 0x93, 64, 27 is
// ended by 0x4093. Notes already ended by 0x80, by velocity 0 or by controller 120 or 123 on their
// own channel are not resent. A note struck twice is ended once.
TEST(MidiPortObject, EndsTheNotesStillSoundingOnTheirOwnDeviceAndForgetsThemThere) {
  struct Message {
    int status, data1, data2;
  };
  struct Case {
    const char* name;
    std::vector<Message> sent;
    std::vector<std::uint32_t> endedAtClose;
  };
  const Case cases[] = {
      {"two channels, in the order struck", {{0x93, 64, 27}, {0x90, 60, 27}}, {0x4093, 0x3C90}},
      {"note-off", {{0x90, 60, 27}, {0x80, 60, 0}}, {}},
      {"velocity 0", {{0x90, 60, 27}, {0x90, 60, 0}}, {}},
      {"struck twice, ended once", {{0x90, 60, 27}, {0x90, 60, 27}}, {0x3C90}},
      {"all sound off ends its own channel only",
       {{0x90, 60, 27}, {0x91, 62, 27}, {0xB0, 120, 0}},
       {0x3E91}},
      {"all notes off", {{0x91, 62, 27}, {0xB1, 123, 0}}, {}},
      {"a note-off on another channel", {{0x90, 60, 27}, {0x81, 60, 0}}, {0x3C90}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BarePort bare;
    ASSERT_TRUE(bare.port.open(1));
    for (const Message& m : c.sent) bare.port.sendShortMessage(m.status, m.data1, m.data2);
    const size_t beforeClose = bare.midi.calls().size();
    bare.port.close();
    EXPECT_EQ(bare.sentSince(beforeClose), c.endedAtClose);
    EXPECT_EQ(bare.midi.calls().back().kind, Call::Close) << "the notes end before the close";

    // The next device never hears of them.
    ASSERT_TRUE(bare.port.open(2));
    const size_t onNewDevice = bare.midi.calls().size();
    bare.port.close();
    EXPECT_TRUE(bare.sentSince(onNewDevice).empty());
    EXPECT_TRUE(bare.errors.empty());
  }
}

// The failed note-on is not tracked as sounding, so the close sends nothing for it.
TEST(MidiPortObject, ANoteRefusedByTheDeviceIsNotEndedAtTheClose) {
  BarePort bare;
  bare.port.open(0);
  bare.midi.failSend = kMidiSendFailed;
  bare.port.sendShortMessage(0x90, 60, 27);
  bare.midi.failSend = 0;
  const size_t beforeClose = bare.midi.calls().size();
  bare.port.close();
  EXPECT_TRUE(bare.sentSince(beforeClose).empty());
}

// Within one open, the three failing sends report one error. A failed close reports its own error
// and still leaves the port closed, and sends after it add nothing. A failed open reports the bad
// device once. After a clean open and a double close, the count stays at three.
TEST(MidiPortObject, EachFailureCarriesItsCodeAndTextAndSendsAreToldOncePerOpen) {
  BarePort bare;
  // Builds the expected error from the backend's own text for the code, so only code and text are
  // compared.
  auto error = [&bare](int code) { return MidiPortError{code, bare.midi.errorText(code)}; };
  auto expectErrors = [&bare](const std::vector<MidiPortError>& expected) {
    ASSERT_EQ(bare.errors.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(bare.errors[i].code, expected[i].code) << i;
      EXPECT_EQ(bare.errors[i].text, expected[i].text) << i;
    }
  };
  bare.port.setSoundOn(true);
  ASSERT_TRUE(bare.port.open(0));
  bare.midi.failSend = kMidiSendFailed;
  bare.port.noteOn(0, 60, 27);
  bare.port.noteOff(0, 60);
  bare.port.silence();
  expectErrors({error(kMidiSendFailed)});

  // A failed close is a fault of its own, told even while sends are quiet;
  // the port is closed all the same, and its sends stay quiet.
  bare.midi.failClose = kMidiCloseFailed;
  bare.port.close();
  EXPECT_FALSE(bare.port.isOpen());
  bare.port.noteOn(0, 60, 27);
  expectErrors({error(kMidiSendFailed), error(kMidiCloseFailed)});

  bare.midi.failOpen = kMidiBadDevice;
  EXPECT_FALSE(bare.port.open(9));
  bare.port.noteOn(0, 60, 27);
  expectErrors({error(kMidiSendFailed), error(kMidiCloseFailed), error(kMidiBadDevice)});

  bare.midi.failOpen = bare.midi.failSend = bare.midi.failClose = 0;
  ASSERT_TRUE(bare.port.open(0));
  bare.port.noteOn(0, 60, 27);
  bare.port.close();
  bare.port.close();
  EXPECT_EQ(bare.errors.size(), 3u);
}

// --- MIDI_CMD

TEST(MidiCommands, SendTheirMessagesInOrder) {
  // Silencing through allNotesOff() and through silence() sends the same 32 messages.
  // programChange(0, 0, 5) sends the channel-0 bank select, then 0x05C0 with program 5.
  // controlChange(3, 7, 100) packs as 0x6407B3, with status 0xB3, controller 7 and value 100,
  // which is 0x64.
  Port port;
  port.port.setSoundOn(true);
  port.open();

  port.port.allNotesOff();
  EXPECT_EQ(port.midi.sent(), allNotesOff()) << "channel 0 first, 120 before 123";
  port.midi.clear();
  port.port.silence();
  EXPECT_EQ(port.midi.sent(), allNotesOff());

  port.midi.clear();
  port.port.programChange(0, 0, 5);
  EXPECT_EQ(port.midi.sent(), (std::vector<std::uint32_t>{kBankSelect0, 0x05C0}));

  port.midi.clear();
  port.port.noteOn(0, 60, 27);
  port.port.noteOff(0, 60);
  port.port.controlChange(3, 7, 100);
  EXPECT_EQ(port.midi.sent(), (std::vector<std::uint32_t>{0x1B3C90, 0x3C90, 0x6407B3}));
}

// With sound off, note commands are dropped before the port is used. A closed port therefore
// produces neither messages nor an error box.
TEST(MidiCommands, NoteCommandsAreSilentWithSoundOffEvenOnAClosedPort) {
  for (bool portOpen : {true, false}) {
    SCOPED_TRACE(portOpen ? "port open" : "port closed");
    Port port;
    port.port.setSoundOn(false);
    if (portOpen) port.open();
    port.port.noteOn(0, 60, 27);
    port.port.noteOff(0, 60);
    port.port.silence();
    EXPECT_TRUE(port.midi.sent().empty());
    EXPECT_EQ(port.boxes(), 0u);
  }
}

// --- Start-up

TEST(StartUpSound, OnlyAStoredZeroSwitchesSoundOn) {
  // Snd=0 means sound on, and any other number means off. With sound off the backend sees no call
  // at all, not even an open. Text like "loud" falls back to the first-run choice, which is on.
  struct Case {
    const char* snd;
    bool on;
  };
  // Text that is no number is read as a first run, which has sound on.
  const Case cases[] = {{"0", true}, {"1", false}, {"2", false}, {"-1", false}, {"loud", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.snd);
    TestProgram program(QStringLiteral("[TonewellSetup]\nSnd=%1\ndevice=0\nSound=0\n").arg(c.snd));
    program.start();
    MDIForm1& mdi = program.mdi();
    EXPECT_EQ(program.app().port.soundOn(), c.on);
    EXPECT_EQ(mdi.soundOnAction()->isChecked(), c.on);
    EXPECT_EQ(mdi.soundOffAction()->isChecked(), !c.on);
    EXPECT_EQ(mdi.allNotesOffAction()->isEnabled(), c.on);
    EXPECT_EQ(program.midi.isOpen(), c.on);
    if (!c.on) EXPECT_TRUE(program.midi.calls().empty());
    EXPECT_TRUE(program.platform.boxes().empty());
  }
}

TEST(StartUpSound, OpensTheDeviceBeforeTheStoredPositionAndSelectsTheStoredInstrument) {
  struct Case {
    const char* ini;
    int device;
    int program;
  };
  // The opened device is one below the stored value in these cases (3 opens 2, 1 opens 0). Section
  // and key names match regardless of case. With no file, device -1 and program 24 are used, and
  // Sound sets the program number.
  const Case cases[] = {
      {"[TonewellSetup]\nSnd=0\ndevice=3\nSound=5\n", 2, 5},
      {"[tonewellsetup]\nsnd=0\nDEVICE=1\nsound=127\n", 0, 127},
      {nullptr, -1, 24},  // no settings file: the first-run choices
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ini ? c.ini : "no file");
    TestProgram program(c.ini ? QString::fromLatin1(c.ini) : QString());
    program.start();
    const auto& calls = program.midi.calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().kind, Call::Open);
    EXPECT_EQ(calls.front().device, c.device);
    // Start-up sends bank select, then the program change with the program in data1, then the 32
    // silencing messages. For Sound=5 this gives 0xB0, then 0x05C0, then the silencing sequence.
    EXPECT_EQ(program.midi.sent(),
              concat({kBankSelect0, 0xC0u + (static_cast<std::uint32_t>(c.program) << 8)},
                     allNotesOff()));
    EXPECT_TRUE(program.platform.boxes().empty());
    if (!c.ini) EXPECT_FALSE(QFile::exists(program.iniPath())) << "reading writes nothing";
  }
}

// The failed open shows one box with the backend's text. Start-up still completes, and the sound
// setting stays on.
TEST(StartUpSound, AnUnavailableDeviceGivesOneBoxAndStartUpCarriesOn) {
  TestProgram program(QStringLiteral("[TonewellSetup]\nSnd=0\ndevice=2\nSound=0\n"));
  program.midi.failOpen = kMidiOpenFailed;
  program.start();
  ASSERT_EQ(program.platform.boxes().size(), 1u);
  EXPECT_EQ(program.platform.boxes()[0].text,
            QString::fromStdString(program.midi.errorText(kMidiOpenFailed)));
  EXPECT_TRUE(program.study().startupDone);
  EXPECT_TRUE(program.app().port.soundOn());
}

// --- A sounded note

// The index of the answer button for the note on the staff.
int rightAnswer(TestProgram& program) {
  return static_cast<int>(QStringLiteral("CDEFGAB").indexOf(program.study().staffLetter));
}

// The right answer sends the silencing sequence, then the note with velocity 27 (0x1B0090 with the
// note in data1), then a velocity-0 note-on to end it. A check scheduled at 1.7 s finds only 33
// messages sent, and the click returns no sooner than 1.8 s after it began.
TEST(NoteSound, ARightAnswerSoundsTheNewNoteAndEndsIt18SecondsLater) {
  TestProgram program(QStringLiteral("[TonewellSetup]\nSnd=0\ndevice=0\nSound=0\n"));
  program.start();
  program.midi.clear();
  const double start = program.platform.now();
  size_t sentMidPause = 0;
  program.platform.schedule(1.7, [&] { sentMidPause = program.midi.sent().size(); });

  program.app().forms.get<Form1>().Command1_Click(rightAnswer(program));

  const std::uint32_t note = static_cast<std::uint32_t>(program.study().staffMidiNote);
  ASSERT_GE(note, 40u);
  EXPECT_EQ(program.midi.sent(), concat(allNotesOff(), {0x1B0090 | note << 8, 0x90 | note << 8}));
  EXPECT_EQ(sentMidPause, 33u) << "the note still sounds 1.7 s in";
  EXPECT_GE(program.platform.now() - start, 1.8 - 1e-4);
  EXPECT_TRUE(program.platform.boxes().empty());
}

// Recorded calls 0–31 are the silencing, 32 is the note-on and 33 is the port ending the
// still-sounding note with velocity 0. The Close comes last, making 35 calls. The note-off due
// after the pause finds sound off and adds nothing.
TEST(NoteSound, SoundSwitchedOffDuringTheNoteEndsItBeforeThePortCloses) {
  TestProgram program(QStringLiteral("[TonewellSetup]\nSnd=0\ndevice=0\nSound=0\n"));
  program.start();
  program.midi.clear();
  program.platform.schedule(0.5, [&] { program.mdi().soundOffAction()->trigger(); });

  program.app().forms.get<Form1>().Command1_Click(rightAnswer(program));

  // Silencing, note-on, then the note's end and the close; the note-off after
  // the pause finds sound off and sends nothing.
  const auto& calls = program.midi.calls();
  const std::uint32_t note = program.study().staffMidiNote;
  ASSERT_EQ(calls.size(), 35u);
  EXPECT_EQ(calls[32].message, 0x1B0090u | note << 8);
  EXPECT_EQ(calls[33].kind, Call::Send);
  EXPECT_EQ(calls[33].message, 0x90u | note << 8);
  EXPECT_EQ(calls.back().kind, Call::Close);
  EXPECT_TRUE(program.platform.boxes().empty());
}

// device=2 opens device 1, and at 0.5 s the test switches to device 0. The filter keeps sends
// whose low 16 bits match this note's status and number with data2 zero, that is its velocity-0
// endings. One ending is expected per device.
TEST(NoteSound, ChoosingAnotherDeviceDuringTheNoteEndsItOnTheOldPort) {
  TestProgram program(QStringLiteral("[TonewellSetup]\nSnd=0\ndevice=2\nSound=0\n"));
  program.start();
  program.midi.clear();
  program.platform.schedule(0.5, [&] { program.app().port.open(0); });

  program.app().forms.get<Form1>().Command1_Click(rightAnswer(program));

  const std::uint32_t note = program.study().staffMidiNote;
  std::vector<std::pair<int, std::uint32_t>> endsOn;  // device, message
  for (const Call& call : program.midi.calls())
    if (call.kind == Call::Send && (call.message & 0xFFFF) == (0x90u | note << 8) &&
        (call.message >> 16) == 0)
      endsOn.emplace_back(call.device, call.message);
  ASSERT_EQ(endsOn.size(), 2u);
  EXPECT_EQ(endsOn[0].first, 1) << "the old port hears its note end before it closes";
  EXPECT_EQ(endsOn[1].first, 0) << "the note-off after the pause goes to the new port";
}

// --- Getting the output ready

TEST(SoundWarmUp, TheUsersInputGetsAnOpenPortReadyAtMostOnceASecond) {
  TestProgram program(QStringLiteral("[TonewellSetup]\nSnd=1\ndevice=0\nSound=0\n"));
  program.start();
  QWidget& staff = program.app().forms.get<Form1>();
  // sendEvent delivers the event to the staff window at once, so each count can be checked right
  // after the input.
  const auto input = [&](QEvent::Type type) {
    if (type == QEvent::KeyPress) {
      QKeyEvent key(type, Qt::Key_C, Qt::NoModifier);
      QCoreApplication::sendEvent(&staff, &key);
    } else {
      QMouseEvent mouse(type, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                        Qt::NoModifier);
      QCoreApplication::sendEvent(&staff, &mouse);
    }
  };

  // Sound off: no port, nothing to get ready.
  input(QEvent::MouseMove);
  input(QEvent::KeyPress);
  EXPECT_EQ(program.midi.prepares, 0);

  // With the port open, the first pointer move prepares the output once. The 50 further moves and
  // the key press that follow add no prepare.
  program.mdi().soundOnAction()->trigger();  // "On"
  ASSERT_TRUE(program.midi.isOpen());
  input(QEvent::MouseMove);
  EXPECT_EQ(program.midi.prepares, 1);
  // A stream of pointer motion is told once.
  for (int i = 0; i < 50; ++i) input(QEvent::MouseMove);
  input(QEvent::KeyPress);
  EXPECT_EQ(program.midi.prepares, 1);
  EXPECT_TRUE(program.platform.boxes().empty());
}

// --- The Sound menu

TEST(SoundMenu, OffClosesThePortAndSilencesNotesOnReopensTheStoredDevice) {
  // Stored device 3 opens device 2, and Sound=5 selects program 5. Off must record just the Close
  // and store Snd=1. Choosing Off again must touch nothing. On reopens device 2 with bank select
  // and program change but no silencing, which is 3 calls, and stores Snd=0.
  TestProgram program(QStringLiteral("[TonewellSetup]\nSnd=0\ndevice=3\nSound=5\n"));
  program.start();
  MDIForm1& mdi = program.mdi();
  program.midi.clear();

  mdi.soundOffAction()->trigger();  // "Off"
  ASSERT_EQ(program.midi.calls().size(), 1u);
  EXPECT_EQ(program.midi.calls()[0].kind, Call::Close);
  EXPECT_FALSE(program.app().port.isOpen());
  EXPECT_FALSE(program.app().port.soundOn());
  EXPECT_FALSE(mdi.soundOnAction()->isChecked());
  EXPECT_TRUE(mdi.soundOffAction()->isChecked());
  EXPECT_FALSE(mdi.allNotesOffAction()->isEnabled());
  EXPECT_EQ(readIni(kIniSection, QStringLiteral("Snd"), program.iniPath()), QStringLiteral("1"));

  // With sound off a right answer sounds nothing and shows nothing.
  program.midi.clear();
  program.app().forms.get<Form1>().Command1_Click(rightAnswer(program));
  EXPECT_TRUE(program.midi.calls().empty());
  EXPECT_TRUE(program.platform.boxes().empty());

  mdi.soundOffAction()->trigger();  // "Off" again: nothing to close, 1 written again
  EXPECT_TRUE(program.midi.calls().empty());
  EXPECT_TRUE(mdi.soundOffAction()->isChecked());

  mdi.soundOnAction()->trigger();  // "On"
  const auto& calls = program.midi.calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].kind, Call::Open);
  EXPECT_EQ(calls[0].device, 2);
  EXPECT_EQ(program.midi.sent(), (std::vector<std::uint32_t>{kBankSelect0, 0x05C0}));
  EXPECT_TRUE(program.app().port.soundOn());
  EXPECT_TRUE(mdi.soundOnAction()->isChecked());
  EXPECT_FALSE(mdi.soundOffAction()->isChecked());
  EXPECT_TRUE(mdi.allNotesOffAction()->isEnabled());
  EXPECT_EQ(readIni(kIniSection, QStringLiteral("Snd"), program.iniPath()), QStringLiteral("0"));

  program.midi.clear();
  mdi.allNotesOffAction()->trigger();
  EXPECT_EQ(program.midi.sent(), allNotesOff());
  EXPECT_TRUE(program.platform.boxes().empty());
}

// The box of a device that fails to open lets events through: Off chosen
// while it shows is what stays, for the port, the menu and the setting alike.
TEST(SoundMenu, OffChosenWhileOnsErrorBoxShowsStaysOff) {
  // The hook clears itself before choosing Off, so it acts on the failed open's box only. The
  // final state must be off everywhere, with Snd still 1.
  TestProgram program(QStringLiteral("[TonewellSetup]\nSnd=1\ndevice=0\nSound=0\n"));
  program.start();
  MDIForm1& mdi = program.mdi();
  program.midi.failOpen = kMidiOpenFailed;
  program.platform.setWhileBoxOpen([&] {
    program.platform.setWhileBoxOpen(nullptr);
    mdi.soundOffAction()->trigger();
  });
  mdi.soundOnAction()->trigger();
  ASSERT_EQ(program.platform.boxes().size(), 1u);
  EXPECT_FALSE(program.app().port.soundOn());
  EXPECT_FALSE(program.app().port.isOpen());
  EXPECT_FALSE(mdi.soundOnAction()->isChecked());
  EXPECT_TRUE(mdi.soundOffAction()->isChecked());
  EXPECT_FALSE(mdi.allNotesOffAction()->isEnabled());
  EXPECT_EQ(readIni(kIniSection, QStringLiteral("Snd"), program.iniPath()), QStringLiteral("1"));
}

}  // namespace
}  // namespace fretlark
