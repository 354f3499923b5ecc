// The program under faults of its surroundings: the settings file or its
// folder going read-only or away while it runs, an instrument list that can
// no longer be read, a MIDI port that vanishes in the middle of a note, no
// audio output at start-up; and every input the fuzzers once found, replayed.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdlib>
#include <functional>
#include <optional>

#include "core/settings/ini_file.h"
#include "core/sound/backends/real_midi_backend.h"
#include "core/sound/midi_backend.h"
#include "fuzz/input_checks.h"
#include "gui/app/application.h"
#include "gui/app/main_window.h"
#include "gui/windows/score/score_window.h"
#include "gui/windows/sound_settings/sound_settings_window.h"
#include "gui/windows/staff/staff_window.h"
#include "support/environment.h"
#include "support/test_program.h"

namespace fretlark {
namespace {

using testing::TestProgram;

const QString kStoredIni =
    QStringLiteral("[TonewellSetup]\nSnd=0\nDevice=2\nSound=30\nAmount=2\nMinSelect=1\n");

QByteArray contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int rightAnswer(TestProgram& program) {
  return QStringLiteral("CDEFGAB").indexOf(program.study().staffLetter);
}

// Makes a file unwritable for this process, whoever runs it: its mode bits,
// and for root (whom they do not stop) the immutable attribute. Undone on
// destruction, so that the folder can go.
class UnwritableFile {
 public:
  explicit UnwritableFile(const QString& path) : path_(path) {
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    if (!QFileInfo(path).isWritable() && access(path.toLocal8Bit().constData(), W_OK) != 0) {
      ok_ = true;
      return;
    }
    setImmutable(true);
    ok_ = immutable_;
  }
  ~UnwritableFile() {
    if (immutable_) setImmutable(false);
    QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }
  bool ok() const { return ok_; }

 private:
  void setImmutable(bool on) {
    const int fd = open(path_.toLocal8Bit().constData(), O_RDONLY);
    if (fd < 0) return;
    int flags = 0;
    if (ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
      if (ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0) immutable_ = on;
    }
    close(fd);
  }

  QString path_;
  bool ok_ = false;
  bool immutable_ = false;
};

// ---------------------------------------------------------------------------
// The settings file

// What the user does that writes a setting, and what the running program
// must show for it whether or not the file took it.
struct Choice {
  const char* name;
  std::function<void(TestProgram&)> make;
  std::function<bool(TestProgram&)> shows;
};

const Choice kChoices[] = {
    {"Sound Off", [](TestProgram& p) { p.mdi().soundOffAction()->trigger(); },
     [](TestProgram& p) {
       return !p.app().port.soundOn() && p.mdi().soundOffAction()->isChecked();
     }},
    {"Sound On", [](TestProgram& p) { p.mdi().soundOnAction()->trigger(); },
     [](TestProgram& p) { return p.app().port.soundOn() && p.midi.isOpen(); }},
    {"an instrument",
     [](TestProgram& p) {
       p.mdi().selectInstrumentAction()->trigger();
       p.app().forms.get<SoundSettingsWindow>().lst_sound_list->setCurrentRow(40);
     },
     [](TestProgram& p) { return !p.midi.sent().empty() && p.midi.sent().back() == 0x28C0u; }},
    {"a device",
     [](TestProgram& p) {
       p.mdi().selectDeviceAction()->trigger();
       p.app().forms.get<SoundSettingsWindow>().List1->setCurrentRow(3);
     },
     [](TestProgram& p) { return p.midi.openDevice() == 2; }},
    {"a number of tries", [](TestProgram& p) { p.app().forms.get<Form5>().Option2[3]->click(); },
     [](TestProgram& p) { return p.app().forms.get<Form5>().Label4->text() == "20"; }},
};

TEST(SettingsFault, AFileMadeReadOnlyWhileRunningKeepsWhatItHeldAndNothingComplains) {
  TestProgram program(kStoredIni);
  program.start();
  UnwritableFile readOnly(program.iniPath());
  if (!readOnly.ok()) GTEST_SKIP() << "this file system cannot make a file unwritable for root";

  for (const Choice& choice : kChoices) {
    SCOPED_TRACE(choice.name);
    program.midi.clear();
    choice.make(program);
    EXPECT_TRUE(choice.shows(program)) << "the running program follows the choice";
    EXPECT_EQ(contents(program.iniPath()), kStoredIni.toLatin1());
  }
  EXPECT_TRUE(program.platform.boxes().empty());
  // No half-written file is left beside it.
  EXPECT_EQ(QDir(program.dir()).entryList(QDir::Files), QStringList{"Setup.ini"});
}

TEST(SettingsFault, AFolderRemovedWhileRunningLosesOnlyTheNewChoices) {
  TestProgram program(kStoredIni);
  program.start();
  ASSERT_TRUE(QDir(program.dir()).removeRecursively());

  for (const Choice& choice : kChoices) {
    SCOPED_TRACE(choice.name);
    program.midi.clear();
    choice.make(program);
    EXPECT_TRUE(choice.shows(program));
    EXPECT_FALSE(QFileInfo::exists(program.dir()));
  }
  EXPECT_TRUE(program.platform.boxes().empty());

  // The folder back with the file it held: the next choice is kept, and so
  // is everything stored before.
  ASSERT_TRUE(QDir().mkpath(program.dir()));
  program.writeIni(kStoredIni);
  program.mdi().soundOffAction()->trigger();
  const std::pair<const char*, const char*> kept[] = {
      {"Snd", "1"}, {"Device", "2"}, {"Sound", "30"}, {"Amount", "2"}, {"MinSelect", "1"}};
  for (const auto& [key, value] : kept)
    EXPECT_EQ(readIni(kIniSection, QString::fromLatin1(key), program.iniPath()), value) << key;
}

// ---------------------------------------------------------------------------
// The instrument list

TEST(InstrumentListFault, AListThatCanNoLongerBeReadGivesTheBuiltInNames) {
  struct Case {
    const char* name;
    std::function<bool(const QString& path)> spoil;  // false: cannot be done here
  };
  const Case cases[] = {
      {"no read permission",
       [](const QString& path) {
         QFile::setPermissions(path, {});
         return access(path.toLocal8Bit().constData(), R_OK) != 0;  // root reads it anyway
       }},
      {"a folder in its place",
       [](const QString& path) { return QFile::remove(path) && QDir().mkpath(path); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestProgram program(kStoredIni);
    const QString list = program.dir() + QStringLiteral("/genmidi.txt");
    {
      QFile file(list);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write("First\r\nSecond\r\n");
    }
    program.start();
    program.mdi().selectInstrumentAction()->trigger();
    ASSERT_EQ(program.app().forms.get<SoundSettingsWindow>().lst_sound_list->count(), 2);
    program.app().forms.get<SoundSettingsWindow>().Command1->click();  // OK

    if (!c.spoil(list)) {
      QFile::setPermissions(list, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
      continue;  // running as root: the check means nothing here
    }
    program.platform.clearBoxes();
    program.midi.clear();
    program.mdi().selectInstrumentAction()->trigger();
    SoundSettingsWindow& window = program.app().forms.get<SoundSettingsWindow>();
    ASSERT_EQ(window.lst_sound_list->count(), 128);
    EXPECT_EQ(window.lst_sound_list->item(24)->text(), "Acoustic Guitar (nylon)");
    window.lst_sound_list->setCurrentRow(73);
    EXPECT_EQ(program.midi.sent().back(), 0x49C0u);  // program 73
    EXPECT_EQ(readIni(kIniSection, QStringLiteral("Sound"), program.iniPath()), "73");
    EXPECT_TRUE(program.platform.boxes().empty());
    QFile::setPermissions(list, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }
}

// ---------------------------------------------------------------------------
// The MIDI port

TEST(PortFault, APortThatVanishesDuringANoteGivesOneBoxAndThePortComesBackWhenChosen) {
  TestProgram program(QStringLiteral("[TonewellSetup]\nSnd=0\nDevice=1\nSound=24\n"));
  program.start();
  ASSERT_EQ(program.midi.openDevice(), 0);
  Form1& staff = program.app().forms.get<Form1>();

  // Gone 0.5 s into the note: its note-off fails.
  program.platform.schedule(0.5, [&] { program.midi.failSend = kMidiSendFailed; });
  staff.Command1_Click(rightAnswer(program));
  ASSERT_EQ(program.platform.boxes().size(), 1u);
  EXPECT_EQ(program.platform.boxes()[0].text.toStdString(),
            program.midi.errorText(kMidiSendFailed));

  // Every further note fails as well, and nobody is told again.
  for (int i = 0; i < 5; ++i) {
    if (i == 2) program.mdi().allNotesOffAction()->trigger();
    staff.Command1_Click(rightAnswer(program));
  }
  EXPECT_EQ(program.platform.boxes().size(), 1u);
  EXPECT_TRUE(program.app().port.soundOn());

  // Back again, and chosen once more in the Devices list: notes flow.
  program.midi.failSend = 0;
  program.mdi().selectDeviceAction()->trigger();
  program.app().forms.get<SoundSettingsWindow>().List1_Click();
  program.midi.clear();
  staff.Command1_Click(rightAnswer(program));
  const std::uint32_t noteOn = 0x90u | program.study().staffMidiNote << 8 | 27u << 16;
  const auto sent = program.midi.sent();
  EXPECT_NE(std::find(sent.begin(), sent.end(), noteOn), sent.end());
  EXPECT_EQ(program.platform.boxes().size(), 1u);
}

// A JACK client that goes away while it is the open port is the backend's own
// test (system_ports_test: a port that vanishes answers with an error and
// comes back); the program's side of it is the test above.

TEST(PortFault, NoAudioOutputAtStartUpGivesOneClearBoxAndTheProgramGoesOn) {
  // No sound server and no sound card within reach of this process.
  const testing::NoSoundServers none;

  testing::qtApp();
  QTemporaryDir dir;
  {
    QFile ini(dir.path() + QStringLiteral("/Setup.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[TonewellSetup]\nSnd=0\nDevice=0\nSound=24\n");
  }
  ScriptedPlatform platform;
  auto midi = makeSystemMidiBackend();
  {
    Application program(platform, *midi, dir.path());
    program.start();
    ASSERT_EQ(platform.boxes().size(), 1u);
    const QString text = platform.boxes()[0].text;
    EXPECT_TRUE(text.startsWith("The built-in synthesizer could not start an audio output"))
        << text.toStdString();
    EXPECT_TRUE(program.trainer.state().startupDone);
    EXPECT_TRUE(program.port.soundOn());

    // Notes are drawn and answered as ever; the closed port stays quiet.
    Form1& staff = program.forms.get<Form1>();
    for (int i = 0; i < 3; ++i)
      staff.Command1_Click(QStringLiteral("CDEFGAB").indexOf(program.trainer.state().staffLetter));
    EXPECT_EQ(platform.boxes().size(), 1u);
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// ---------------------------------------------------------------------------
// What the fuzzers found, kept as files: each must still pass the same checks.

QStringList regressionFiles(const char* target) {
  const char* data = std::getenv("FRETLARK_TEST_DATA");
  QStringList files;
  if (!data) return files;
  QDirIterator it(QString::fromLocal8Bit(data) + "/fuzz-regressions/" + target, QDir::Files);
  while (it.hasNext()) files.append(it.next());
  files.sort();
  return files;
}

TEST(FuzzRegressions, EveryKeptInputPassesItsChecks) {
  struct Target {
    const char* name;
    std::string (*check)(const QString& dir, const QByteArray& bytes);
  };
  const Target targets[] = {{"settings", &fuzz::CheckSettingsFile},
                            {"genmidi", &fuzz::CheckInstrumentList}};
  for (const Target& target : targets) {
    const QStringList files = regressionFiles(target.name);
    ASSERT_FALSE(files.isEmpty()) << "no kept inputs for " << target.name;
    for (const QString& path : files) {
      QTemporaryDir dir;
      EXPECT_EQ(target.check(dir.path(), contents(path)), "") << path.toStdString();
    }
  }
}

}  // namespace
}  // namespace fretlark
