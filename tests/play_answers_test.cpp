// Playing to answer in the whole program: notes played into a real JACK
// server (jackd with its dummy backend) by a client of the test, from a
// microphone's capture port or a MIDI source, answer the studies on the real
// windows as clicks would.

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <memory>
#include <vector>

#include "core/instrument/fretboard_model.h"
#include "core/listening/listener.h"
#include "core/sound/backends/builtin_synth.h"
#include "core/sound/backends/jack_midi_output.h"
#include "core/sound/backends/sound_log.h"
#include "core/sound/midi_backend.h"
#include "gui/windowing/controls.h"
#include "gui/windows/fretboard/fretboard_window.h"
#include "gui/windows/score/score_window.h"
#include "gui/windows/staff/staff_window.h"
#include "support/jack_server.h"
#include "support/sound_basics.h"
#include "support/test_program.h"

// Readable failure messages.
static void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}

namespace fretlark {
namespace {

using namespace std::chrono_literals;
using testing::guitarNote;
using testing::JackPlayer;
using testing::JackServer;
using testing::kSlowStateLimit;
using testing::TestProgram;
using testing::waitUntil;

constexpr const char* kMicrophone =
    "[TonewellSetup]\nSnd=0\nDevice=0\nListenMode=1\nListenAudioDevice=JACK: system\n";

QString midiSetup(const std::string& port, bool perString = false) {
  return QStringLiteral(
             "[TonewellSetup]\nSnd=0\nDevice=0\nListenMode=2\nListenMidiPort=%1\n"
             "ListenPerString=%2\n")
      .arg(QString::fromStdString(port))
      .arg(perString ? 1 : 0);
}

// The score window's boxes: wrong, total, right.
QStringList scoreBoxes(TestProgram& program) {
  const Form5& form = program.app().forms.get<Form5>();
  return {form.Label2[0]->text(), form.Label2[1]->text(), form.Label2[2]->text()};
}

bool tryAgainShown(TestProgram& program) {
  return !program.app().forms.get<Form1>().Label1->isHidden();
}

// A run of five tries, so that the score window counts the answers.
void startScoredRun(TestProgram& program) {
  Form5& form = program.app().forms.get<Form5>();
  form.Option2[0]->click();
  form.Command2->click();
}

class PlayAnswers : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::qtApp();
    sound_log::install();
    server_ = std::make_unique<JackServer>("answers");
    ASSERT_TRUE(server_->failure().empty()) << server_->failure();
    ASSERT_TRUE(player_.open(10s));
  }
  void TearDown() override {
    program_.reset();
    player_.close();
    server_.reset();
  }

  TestProgram& start(const QString& ini) {
    program_ = std::make_unique<TestProgram>(ini, 5);
    program_->start();
    return *program_;
  }
  Listener& listener() { return *program_->mdi().playListener(); }

  // Plays a rendered note into the program's capture port and lets it ring out.
  void playGuitar(int midi, double seconds = 0.8) {
    std::vector<float> note = guitarNote(midi, seconds);
    ASSERT_FALSE(note.empty()) << "the synthesizer did not render";
    player_.playAudio(std::move(note));
    waitUntil([this] { return player_.audioDone(); }, 5s);
    waitUntil([] { return false; }, 300ms);
  }

  std::unique_ptr<JackServer> server_;
  JackPlayer player_;
  std::unique_ptr<TestProgram> program_;
};

TEST_F(PlayAnswers, ANoteFromTheMicrophoneIsJudgedCountedAndAHeldNoteAnswersOnce) {
  TestProgram& program = start(QString::fromLatin1(kMicrophone));
  ASSERT_EQ(listener().mode(), Listener::Mode::Microphone) << listener().errorText().toStdString();
  ASSERT_TRUE(player_.feedCapture("Fretlark"));
  startScoredRun(program);
  // The run starts with a note the program sounds: played at once, it would be taken for that.
  waitUntil([] { return false; }, 500ms);

  const int note = program.study().staffMidiNote;
  const int top = program.staffTop();
  // Held for two seconds: taken once, so the next note is not answered by it.
  // A cycle the loaded machine misses is a click in the sound, which may be
  // heard as a new attack of the same note: then only the first answer counts here.
  int xruns = player_.xruns();
  playGuitar(note, 2.0);
  const QStringList afterHeld = scoreBoxes(program);
  if (player_.xruns() == xruns) {
    EXPECT_EQ(afterHeld, (QStringList{"0", "1", "1"}));
    EXPECT_FALSE(tryAgainShown(program));
  }
  EXPECT_EQ(afterHeld[2], "1");
  EXPECT_NE(program.staffTop(), top) << "the next note is shown";

  // Two semitones off: no harmonic of the program's own note, so it is heard.
  const int next = program.study().staffMidiNote;
  const int wrong = next > 45 ? next - 2 : next + 2;
  const int wrongBefore = afterHeld[0].toInt();
  xruns = player_.xruns();
  playGuitar(wrong);
  EXPECT_TRUE(tryAgainShown(program));
  const QStringList afterWrong = scoreBoxes(program);
  if (player_.xruns() == xruns)
    EXPECT_EQ(afterWrong[0].toInt(), wrongBefore + 1);
  else
    EXPECT_GT(afterWrong[0].toInt(), wrongBefore);
  EXPECT_EQ(afterWrong[2], "1");
  EXPECT_EQ(program.study().staffMidiNote, next);
}

// While the program sounds its note after a right answer, the microphone
// hears that note: it answers nothing. Played again after it, it does.
TEST_F(PlayAnswers, TheProgramsOwnNoteHeardByTheMicrophoneIsNoAnswer) {
  TestProgram& program = start(QString::fromLatin1(kMicrophone));
  ASSERT_EQ(listener().mode(), Listener::Mode::Microphone);
  ASSERT_TRUE(program.app().port.isOpen());
  ASSERT_TRUE(player_.feedCapture("Fretlark"));
  startScoredRun(program);

  int own = 0;
  // Inside the new note's pause: its note-on is sent, its note-off not yet.
  program.platform.duringNextPause([&] {
    own = program.study().staffMidiNote;
    playGuitar(own);
  });
  program.app().trainer.answer(
      Answer::button(program.study().staffLetter, program.platform.secondsSinceMidnight()));
  ASSERT_NE(own, 0);
  EXPECT_EQ(scoreBoxes(program), (QStringList{"0", "1", "1"}));
  EXPECT_EQ(program.study().staffMidiNote, own);

  waitUntil([] { return false; }, 500ms);  // past the echo of its end
  const int xruns = player_.xruns();
  playGuitar(own);
  // A missed cycle may be heard as a new attack, answering the next note too.
  if (player_.xruns() == xruns)
    EXPECT_EQ(scoreBoxes(program), (QStringList{"0", "2", "2"}));
  else
    EXPECT_EQ(scoreBoxes(program)[2], "2");
}

TEST_F(PlayAnswers, MidiNoteOnsAnswerTheStaffNote) {
  TestProgram& program = start(midiSetup(player_.midiSource()));
  ASSERT_EQ(listener().mode(), Listener::Mode::Midi) << listener().errorText().toStdString();
  startScoredRun(program);
  ASSERT_TRUE(waitUntil([&] { return player_.midiConnected(); }, kSlowStateLimit));

  const int note = program.study().staffMidiNote;
  const auto octaveUp = static_cast<std::uint8_t>(note + 12);
  const int missed = player_.xruns();
  const int wrongSent =
      player_.sendMidiUntil({{0x90, octaveUp, 90}}, [&] { return tryAgainShown(program); });
  ASSERT_GT(wrongSent, 0);
  if (wrongSent == 1 && player_.xruns() == missed)
    EXPECT_EQ(scoreBoxes(program), (QStringList{"1", "1", "0"}));

  const int rightSent = player_.sendMidiUntil({{0x90, static_cast<std::uint8_t>(note), 90}},
                                              [&] { return scoreBoxes(program)[2] == "1"; });
  ASSERT_GT(rightSent, 0);
  // With a cycle missed, a note may have come twice, the second time as an
  // answer to what followed.
  if (wrongSent == 1 && rightSent == 1 && player_.xruns() == missed) {
    EXPECT_FALSE(tryAgainShown(program));
    EXPECT_EQ(scoreBoxes(program), (QStringList{"1", "2", "1"}));
  }
}

// A MIDI guitar sending each string on its own channel: in the uncover study
// the note uncovers the very position played, not the lowest of its pitch.
TEST_F(PlayAnswers, PerStringChannelsUncoverTheExactPosition) {
  TestProgram& program = start(midiSetup(player_.midiSource(), true));
  ASSERT_EQ(listener().mode(), Listener::Mode::Midi);
  program.mdi().uncoverNotesAction()->trigger();
  ASSERT_EQ(program.study().uncoverTurn, 1);
  ASSERT_TRUE(waitUntil([&] { return player_.midiConnected(); }, kSlowStateLimit));

  // The turn's letter high on a low string, where its pitch lies lower on a higher string too.
  const QString letter = program.study().staffLetter;
  FretCell played{-1, -1}, lower{-1, -1};
  for (int fret = kFretCount - 1; fret > 0 && played.fret < 0; --fret)
    for (int row = kStringCount - 1; row > 0 && played.fret < 0; --row) {
      if (cellNote(fret, row) != letter) continue;
      const int midi = cellMidiNote(fret, row);
      for (int above = row - 1; above >= 0 && played.fret < 0; --above)
        if (midi >= cellMidiNote(0, above)) {
          played = {fret, row};
          lower = {midi - cellMidiNote(0, above), above};
        }
    }
  ASSERT_GE(played.fret, 0);

  const auto channel = static_cast<std::uint8_t>(0x90 | played.row);  // channel 1 is the high E
  const auto pitch = static_cast<std::uint8_t>(cellMidiNote(played.fret, played.row));
  const int missed = player_.xruns();
  const int sent = player_.sendMidiUntil({{channel, pitch, 90}},
                                         [&] { return program.study().uncoverTurn == 2; });
  ASSERT_GT(sent, 0);
  Form2& board = program.app().forms.get<Form2>();
  EXPECT_TRUE(board.marker(played.fret, played.row)->isHidden());
  EXPECT_FALSE(board.marker(lower.fret, lower.row)->isHidden());
  // With a cycle missed, it may have come twice and answered the next turn too.
  if (sent == 1 && player_.xruns() == missed) EXPECT_FALSE(tryAgainShown(program));
}

// The server stops under the open input: one notice, listening off, and the
// buttons still answer. The file keeps the choice for the next start.
TEST_F(PlayAnswers, AnInputThatVanishesIsToldOnceAndClicksAnswerOn) {
  TestProgram& program = start(midiSetup(player_.midiSource()));
  ASSERT_EQ(listener().mode(), Listener::Mode::Midi);
  int notices = 0;
  QObject::connect(&listener(), &Listener::inputLost, [&] { ++notices; });
  player_.close();
  server_->stop();
  ASSERT_TRUE(waitUntil([&] { return notices > 0; }, 5s));
  waitUntil([] { return false; }, 300ms);
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(listener().mode(), Listener::Mode::Off);
  EXPECT_FALSE(program.mdi().noticeText().isEmpty());

  startScoredRun(program);
  const QString letter = program.study().staffLetter;
  for (QPushButton* button : program.app().forms.get<Form1>().Command1)
    if (button->text() == letter) button->click();
  EXPECT_EQ(scoreBoxes(program), (QStringList{"0", "1", "1"}));
  EXPECT_TRUE(program.readIni().contains(QStringLiteral("ListenMode=2")));
}

// Sound on a JACK port that leads back into the program's own MIDI input (a
// patchbay link): every note the program plays comes back. Each new staff
// note sounds as it is shown, so taken as an answer it would answer itself
// for ever; one answer played stays one answer.
TEST_F(PlayAnswers, TheProgramsOwnNotesComingBackOverMidiAreNoAnswers) {
  TestProgram& program = start(midiSetup(player_.midiSource()));
  ASSERT_EQ(listener().mode(), Listener::Mode::Midi) << listener().errorText().toStdString();
  jack_client_t* looker = jack_client_open("looker", JackNoStartServer, nullptr);
  ASSERT_NE(looker, nullptr);
  std::string input;
  if (const char** ports = jack_get_ports(looker, "^Fretlark[-0-9]*:MIDI in$",
                                          JACK_DEFAULT_MIDI_TYPE, JackPortIsInput)) {
    if (ports[0] != nullptr && ports[1] == nullptr) input = ports[0];
    jack_free(ports);
  }
  jack_client_close(looker);
  ASSERT_FALSE(input.empty());
  JackMidiOutput loop;
  ASSERT_EQ(loop.open(input), kMidiOk) << loop.errorDetail();
  startScoredRun(program);
  waitUntil([] { return false; }, 50ms);

  // What the program sends to its sound device goes out into the loop too.
  std::size_t forwarded = program.midi.sent().size();
  const auto forward = [&] {
    const std::vector<std::uint32_t> sent = program.midi.sent();
    for (; forwarded < sent.size(); ++forwarded) {
      const std::uint32_t m = sent[forwarded];
      const std::uint8_t bytes[] = {static_cast<std::uint8_t>(m & 0xFF),
                                    static_cast<std::uint8_t>(m >> 8 & 0x7F),
                                    static_cast<std::uint8_t>(m >> 16 & 0x7F)};
      loop.send(bytes, 3);
    }
  };
  const std::size_t before = program.midi.sent().size();
  player_.sendMidi({0x90, static_cast<std::uint8_t>(program.study().staffMidiNote), 90});
  ASSERT_TRUE(waitUntil(
      [&] {
        forward();
        return scoreBoxes(program)[2] == "1";
      },
      3s));
  // Long enough for many rounds of the loop, the new note's included.
  waitUntil(
      [&] {
        forward();
        return false;
      },
      1500ms);
  EXPECT_GT(forwarded, before) << "the program played no note into the loop";
  EXPECT_EQ(scoreBoxes(program), (QStringList{"0", "1", "1"}));
}

// A stored choice of the program's own output (an older version listed it)
// is not listened to; it is told once and forgotten.
TEST_F(PlayAnswers, AStoredChoiceOfTheProgramsOwnOutputIsToldOnceAndForgotten) {
  TestProgram& program = start(midiSetup("Fretlark:MIDI out"));
  EXPECT_EQ(listener().mode(), Listener::Mode::Off);
  EXPECT_TRUE(program.mdi().noticeText().contains(QStringLiteral("own output")))
      << program.mdi().noticeText().toStdString();
  EXPECT_FALSE(program.readIni().contains(QStringLiteral("Fretlark:MIDI out")));
  EXPECT_TRUE(program.readIni().contains(QStringLiteral("ListenMode=0")));
}

TEST_F(PlayAnswers, AStoredDeviceMissingAtStartUpIsToldAndItsChoiceKept) {
  const struct {
    const char* what;
    QString ini;
    QString device;
  } cases[] = {
      {"microphone",
       QStringLiteral("[TonewellSetup]\nListenMode=1\nListenAudioDevice=JACK: nowhere\n"),
       QStringLiteral("JACK: nowhere")},
      {"MIDI", midiSetup("nobody:keys"), QStringLiteral("nobody:keys")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestProgram& program = start(c.ini);
    EXPECT_EQ(listener().mode(), Listener::Mode::Off);
    EXPECT_TRUE(program.mdi().noticeText().contains(c.device))
        << program.mdi().noticeText().toStdString();
    EXPECT_TRUE(program.readIni().contains(c.device));
    program_.reset();
  }
}

// Without a server: the listener's notes reach the trainer, and the uncover
// study finds the lowest position of a pitch still covered on the real board.
TEST(PlayedNotes, UncoverTheLowestPositionStillCoveredOnTheBoard) {
  testing::qtApp();
  TestProgram program(QStringLiteral("[TonewellSetup]\nSnd=1\n"), 5);
  program.start();
  program.mdi().uncoverNotesAction()->trigger();
  Form2& board = program.app().forms.get<Form2>();
  Listener& listener = *program.mdi().playListener();
  // E3 (52) lies at the D string's 2nd fret, the A string's 7th and the low E string's 12th.
  const std::vector<FretCell> expected{{2, 3}, {7, 4}, {12, 5}};
  for (const FretCell& cell : expected) {
    program.setup().setStaffNote(14);  // every turn asks for E (E4)
    emit listener.notePlayed(PlayedNote{52, std::nullopt, PlayedNote::Source::Audio, {}});
    EXPECT_TRUE(board.marker(cell.fret, cell.row)->isHidden()) << cell.fret << "/" << cell.row;
  }
  EXPECT_EQ(program.study().uncoverTurn, 4);
  EXPECT_FALSE(board.marker(0, 5)->isHidden()) << "E2 is another pitch";
}

// A message box waits for its answer: a click could not answer the study
// now, and neither does a played note.
TEST(PlayedNotes, AnswerNothingWhileAMessageBoxWaits) {
  testing::qtApp();
  TestProgram program(QStringLiteral("[TonewellSetup]\nSnd=1\n"), 5);
  program.start();
  Listener& listener = *program.mdi().playListener();
  const int top = program.staffTop();
  const PlayedNote right{program.study().staffMidiNote, std::nullopt, PlayedNote::Source::Midi, {}};
  QMessageBox box(&program.mdi());
  QTimer::singleShot(0, &box, [&] {
    emit listener.notePlayed(right);
    box.done(0);
  });
  box.exec();
  EXPECT_EQ(program.staffTop(), top);

  emit listener.notePlayed(right);
  EXPECT_NE(program.staffTop(), top);
}

}  // namespace
}  // namespace fretlark
