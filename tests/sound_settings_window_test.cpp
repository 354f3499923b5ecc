/*
 * Drives the whole program through a recording MIDI backend to check the sound settings window,
 * then checks loadSoundList on its own against genmidi.txt files built in a temporary folder. Each
 * window test builds a Program, which writes the settings file and an optional genmidi.txt, starts
 * the program and clears what start-up recorded. It then opens the window from a menu action and
 * clicks rows with real mouse events. Results are read back from the backend's calls and sent
 * messages, the platform's message boxes, the main window's notice and the settings file on disk.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>

#include "core/settings/ini_file.h"
#include "core/settings/settings.h"
#include "core/sound/instrument_names.h"
#include "gui/app/main_window.h"
#include "gui/windowing/twips.h"
#include "gui/windows/about/about_window.h"
#include "gui/windows/sound_settings/sound_settings_window.h"
#include "support/test_program.h"

namespace fretlark {
namespace {

using testing::TestProgram;
using Call = RecordingBackend::Call;

// A packed short MIDI message with the status in the low byte: 0xB0 is a control change on channel
// 1, and controller 0 (Bank Select) takes value 0.
constexpr std::uint32_t kBankSelect0 = 0x0000B0;
// The status 0xC0 is a program change on channel 1, and the program number goes in the next byte.
// For example, programChange(3) gives 0xC0 + 0x300 = 0x3C0.
std::uint32_t programChange(int program) {
  return 0xC0u + (static_cast<std::uint32_t>(program) << 8);
}

// ASSERT_TRUE only returns from this helper, so a file that fails to open leaves the calling test
// running, with the failure recorded.
void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

// Copies the built-in instrument names into a QStringList, in their own order, so they can be
// compared with what loadSoundList or the Sounds list returns.
QStringList builtIn() {
  QStringList names;
  for (const char* name : builtInInstrumentNames()) names.append(QString::fromLatin1(name));
  return names;
}

// Reads back the visible text of every row, top to bottom. Sorting is off in both lists, so this
// is the order the window added the rows in.
QStringList entries(const QListWidget& list) {
  QStringList out;
  for (int i = 0; i < list.count(); ++i) out.append(list.item(i)->text());
  return out;
}

// The whole program, started with sound on, with a settings file and
// optionally an instrument list of its own.
struct Program : TestProgram {
  // genmidi.txt has to be written before start(), because it is read when the lists are filled.
  // Clearing the MIDI record and the boxes afterwards leaves each test only what its own steps
  // cause.
  explicit Program(const QString& ini, const QByteArray* genmidi = nullptr) : TestProgram(ini) {
    if (genmidi) writeFile(dir() + QStringLiteral("/genmidi.txt"), *genmidi);
    start();
    midi.clear();
    platform.clearBoxes();  // a stored device that is gone was already reported by start-up
  }
  // Null while no SoundSettingsWindow is loaded, for example after OK has unloaded it.
  SoundSettingsWindow* window() { return app().forms.loaded<SoundSettingsWindow>(); }
  QString stored(const char* key) {
    return fretlark::readIni(kIniSection, QString::fromLatin1(key), iniPath());
  }
  // A real mouse click on an entry of a shown list.
  void click(QListWidget& list, int row) {
    const QRect rect = list.visualItemRect(list.item(row));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rect.center());
  }
};

// Device=2 is the third Devices entry, MIDI device 1, and Sound=3 is the fourth instrument.
const QString kIni = QStringLiteral("[TonewellSetup]\nSnd=0\nDevice=2\nSound=3\n");

TEST(SoundSettingsWindow, FollowsItsDesignAndSitsCentredAThirdDown) {
  Program program(kIni);
  program.mdi().selectDeviceAction()->trigger();
  SoundSettingsWindow* w = program.window();
  ASSERT_NE(w, nullptr);

  EXPECT_EQ(w->windowTitle(), QStringLiteral("Fretlark"));
  EXPECT_EQ(w->frameKind(), ChildForm::Frame::FixedSingle);
  EXPECT_FALSE(w->subWindow()->windowFlags() &
               (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(w->font().family(), QStringLiteral("MS Sans Serif"));
  EXPECT_DOUBLE_EQ(w->font().pointSizeF(), 8.25);
  EXPECT_TRUE(w->font().bold());
  // The design size is the client area, so the OK button is whole; the window
  // is placed by its outer size.
  EXPECT_EQ(w->size(), QSize(twipsToPx(3000), twipsToPx(3165)));
  EXPECT_TRUE(w->rect().contains(w->Command1->geometry()));
  // Centred across and a third of the free height down. Height exceeds the 3165-twip design height
  // because the outer size includes the frame and title bar.
  EXPECT_DOUBLE_EQ(w->Left(), (program.mdi().Width() - w->Width()) / 2);
  EXPECT_DOUBLE_EQ(w->Top(), (program.mdi().Height() - w->Height()) / 3);
  EXPECT_GT(w->Height(), 3165);

  EXPECT_EQ(w->Label1->text(), QStringLiteral("Devices"));
  EXPECT_EQ(w->Label1->pos(), twipsPoint(120, 90));
  EXPECT_EQ(w->Label2->text(), QStringLiteral("Sounds"));
  EXPECT_EQ(w->Label2->pos(), twipsPoint(150, 75));
  // Both lists share the same origin and only one is shown at a time, as the menu test below
  // checks.
  EXPECT_EQ(w->List1->geometry(), twipsRect(60, 330, 2835, 2175));
  EXPECT_EQ(w->lst_sound_list->geometry(), twipsRect(60, 330, 2175, 2175));
  EXPECT_FALSE(w->List1->isSortingEnabled());
  EXPECT_FALSE(w->lst_sound_list->isSortingEnabled());
  EXPECT_EQ(w->Command1->text(), QStringLiteral("OK"));
  EXPECT_EQ(w->Command1->geometry(), twipsRect(615, 2685, 1620, 360));

  // The Devices list: the built-in synthesizer first, then the ports, each with its number.
  ASSERT_EQ(w->List1->count(), 4);
  for (int row = 0; row < 4; ++row) {
    EXPECT_EQ(w->List1->item(row)->text(),
              QString::fromStdString(program.midi.names[static_cast<size_t>(row)]));
    // Row 0, the built-in synthesizer, carries device number -1, and each port row r carries r -
    // 1.
    EXPECT_EQ(w->List1->item(row)->data(kDeviceNumberRole).toInt(), row - 1);
  }
}

TEST(SoundSettingsWindow, LoadingSelectsTheStoredEntriesWhichReopensAndResendsThem) {
  Program program(kIni);
  program.mdi().selectDeviceAction()->trigger();
  SoundSettingsWindow* w = program.window();
  ASSERT_NE(w, nullptr);

  EXPECT_EQ(w->List1->currentRow(), 2);
  EXPECT_EQ(w->lst_sound_list->currentRow(), 3);
  const auto& calls = program.midi.calls();
  // Six calls: the Close and Open from selecting the stored device, then the four messages the
  // next check lists.
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[0].kind, Call::Close);
  EXPECT_EQ(calls[1].kind, Call::Open);
  // Row 2 minus one gives device 1.
  EXPECT_EQ(calls[1].device, 1) << "position 2 is device 1";
  // The instrument goes out twice, once for each list.
  EXPECT_EQ(program.midi.sent(), (std::vector<std::uint32_t>{kBankSelect0, programChange(3),
                                                             kBankSelect0, programChange(3)}));
  EXPECT_EQ(program.stored("Device"), QStringLiteral("2"));
  EXPECT_EQ(program.stored("Sound"), QStringLiteral("3"));
  // Loading and reselecting the stored entries neither shows a box nor changes the stored values.
  EXPECT_TRUE(program.platform.boxes().empty());
}

TEST(SoundSettingsWindow, TheMenuShowsOneListAndOnlyHidesTheOtherLabel) {
  struct Case {
    const char* name;
    bool okBetween;
    bool deviceListShown, devicesLabelShown;
  };
  // After OK the window unloads, so reopening it from the instrument action builds it afresh with
  // only the Sounds list and its label. While it is still open, the action shows the Sounds list
  // and leaves the Devices list visible, with Label1 hidden and Label2 not shown either.
  const Case cases[] = {
      {"reloaded after OK", true, false, false},  // Sounds list and label only
      {"still open", false, true, false},         // both lists, no label
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Program program(kIni);
    program.mdi().selectDeviceAction()->trigger();
    ASSERT_NE(program.window(), nullptr);
    EXPECT_FALSE(program.window()->List1->isHidden());
    EXPECT_TRUE(program.window()->lst_sound_list->isHidden());
    EXPECT_FALSE(program.window()->Label1->isHidden());
    EXPECT_TRUE(program.window()->Label2->isHidden());
    if (c.okBetween) {
      program.window()->Command1->click();
      EXPECT_EQ(program.window(), nullptr);
    }
    program.mdi().selectInstrumentAction()->trigger();
    SoundSettingsWindow* w = program.window();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->Visible());
    EXPECT_FALSE(w->lst_sound_list->isHidden());
    EXPECT_EQ(!w->List1->isHidden(), c.deviceListShown);
    EXPECT_EQ(!w->Label1->isHidden(), c.devicesLabelShown);
    EXPECT_EQ(!w->Label2->isHidden(), c.okBetween);
  }
}

TEST(SoundSettingsWindow, ChoosingTheFirstDeviceOpensTheBuiltInSynthAndStoresPositionZero) {
  Program program(kIni);
  program.mdi().selectDeviceAction()->trigger();
  SoundSettingsWindow* w = program.window();
  ASSERT_NE(w, nullptr);
  // Dropping the messages recorded while the window loaded leaves only what the click causes.
  program.midi.clear();

  program.click(*w->List1, 0);

  const auto& calls = program.midi.calls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].kind, Call::Close);
  EXPECT_EQ(calls[1].kind, Call::Open);
  // Row 0 opens device -1, the built-in synthesizer, and the stored value is the row, 0, not the
  // device number.
  EXPECT_EQ(calls[1].device, -1);
  EXPECT_EQ(program.midi.sent(), (std::vector<std::uint32_t>{kBankSelect0, programChange(3)}));
  EXPECT_EQ(program.stored("Device"), QStringLiteral("0"));

  // The next start opens the same device.
  TestProgram next(program.readIni());
  next.start();
  ASSERT_FALSE(next.midi.calls().empty());
  EXPECT_EQ(next.midi.calls().front().device, -1);
}

TEST(SoundSettingsWindow, ClickingTheChosenDeviceAgainTriesItOnceMore) {
  Program program(kIni);
  program.mdi().selectDeviceAction()->trigger();
  SoundSettingsWindow* w = program.window();
  ASSERT_NE(w, nullptr);
  // With the open failing, the click leaves no device open and reports the failure in a box.
  program.midi.failOpen = kMidiOpenFailed;
  program.click(*w->List1, 3);
  EXPECT_FALSE(program.midi.isOpen());
  EXPECT_FALSE(program.platform.boxes().empty());

  // The port came back: the same entry again opens it.
  program.midi.failOpen = 0;
  program.midi.clear();
  // A second click on the row that is already current still reopens the port; row 3 gives device
  // 2, and the current instrument, 3, is sent again.
  program.click(*w->List1, 3);
  EXPECT_TRUE(program.midi.isOpen());
  EXPECT_EQ(program.midi.openDevice(), 2);
  EXPECT_EQ(program.midi.sent(), (std::vector<std::uint32_t>{kBankSelect0, programChange(3)}));
  EXPECT_EQ(program.stored("Device"), QStringLiteral("3"));
}

TEST(SoundSettingsWindow, ChoosingTheFourthLineSendsProgramThreeAndStoresIt) {
  const QByteArray genmidi("One\r\nTwo\r\nThree\r\nFour\r\nFive\r\n");
  Program program(QStringLiteral("[TonewellSetup]\nSnd=0\nDevice=1\nSound=0\n"), &genmidi);
  program.mdi().selectInstrumentAction()->trigger();
  SoundSettingsWindow* w = program.window();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(entries(*w->lst_sound_list), (QStringList{"One", "Two", "Three", "Four", "Five"}));
  program.midi.clear();

  // Row 3 sends program 3, the row index being the program number. Only the two messages are
  // recorded, with no Close or Open.
  program.click(*w->lst_sound_list, 3);

  EXPECT_EQ(w->lst_sound_list->currentItem()->text(), QStringLiteral("Four"));
  EXPECT_EQ(program.midi.sent(), (std::vector<std::uint32_t>{kBankSelect0, programChange(3)}));
  EXPECT_EQ(program.midi.calls().size(), 2u) << "the port is left as it is";
  EXPECT_EQ(program.stored("Sound"), QStringLiteral("3"));
  EXPECT_EQ(program.stored("Device"), QStringLiteral("1"));
}

TEST(SoundSettingsWindow, APositionTheListLacksKeepsTheStoredValue) {
  // A device that is gone gives way to the first entry; an instrument a short
  // list lacks selects nothing, and the device keeps playing it.
  const QByteArray threeNames("a\nb\nc\n");
  struct Case {
    const char* name;
    const char* ini;  // nullptr: no settings file
    const QByteArray* genmidi;
    int deviceRow, soundRow;  // soundRow -1: nothing selected
    int program;              // the only program sent
    const char* device;       // what the file holds afterwards (nullptr: no file)
    const char* sound;
  };
  // Each case gives the rows expected to be selected, the single program expected in every program
  // change sent, and the file's contents afterwards. Device=9 is past the four rows, so row 0 is
  // selected while "9" stays stored. Sound=40 is past three names, so no row is selected, yet
  // program 40 is still sent. Values that are not numbers, and a first run with no file, fall back
  // to row 0 and program 24, and a first run writes no file.
  const Case cases[] = {
      {"device unplugged", "[TonewellSetup]\nSnd=0\nDevice=9\nSound=3\n", nullptr, 0, 3, 3, "9",
       "3"},
      {"shorter instrument list", "[TonewellSetup]\nSnd=0\nDevice=1\nSound=40\n", &threeNames, 1,
       -1, 40, "1", "40"},
      {"not numbers", "[TonewellSetup]\nSnd=0\nDevice=usb\nSound=-4\n", nullptr, 0, 24, 24, "usb",
       "-4"},
      {"first run", nullptr, nullptr, 0, 24, 24, nullptr, nullptr},
      {"first run, short list", nullptr, &threeNames, 0, -1, 24, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Program program(c.ini ? QString::fromLatin1(c.ini) : QString(), c.genmidi);
    program.mdi().selectInstrumentAction()->trigger();
    SoundSettingsWindow* w = program.window();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->List1->currentRow(), c.deviceRow);
    EXPECT_EQ(w->lst_sound_list->currentRow(), c.soundRow);
    // The selections ran: the device is open and plays the instrument it should.
    EXPECT_EQ(program.midi.openDevice(), c.deviceRow - 1);
    ASSERT_FALSE(program.midi.sent().empty());
    for (std::uint32_t message : program.midi.sent()) {
      // Masking off the channel nibble picks out program changes on any channel, and each must
      // carry the expected program. The last message sent must be one of them.
      if ((message & 0xF0u) == 0xC0u) EXPECT_EQ(message, programChange(c.program));
    }
    EXPECT_EQ(program.midi.sent().back(), programChange(c.program));
    EXPECT_TRUE(program.platform.boxes().empty());
    if (c.ini) {
      EXPECT_EQ(program.stored("Device"), QString::fromLatin1(c.device));
      EXPECT_EQ(program.stored("Sound"), QString::fromLatin1(c.sound));
    } else {
      EXPECT_FALSE(QFile::exists(program.iniPath()));
    }
  }
}

// A stored port that is gone at start-up: the built-in synthesizer plays
// instead, and the user is told so once, without a box to dismiss.
TEST(SoundSettingsWindow, AMissingStoredPortIsToldOnceAndMarkedInTheDevicesList) {
  // Device=7 is past the four entries, so start-up falls back to the built-in synthesizer.
  TestProgram program(QStringLiteral("[TonewellSetup]\nSnd=0\nDevice=7\nSound=3\n"));
  program.start();
  EXPECT_EQ(program.midi.openDevice(), -1) << "the built-in synthesizer plays";
  EXPECT_TRUE(program.platform.boxes().empty()) << "no modal box at start-up";
  const QString notice = program.mdi().noticeText();
  EXPECT_FALSE(notice.isEmpty()) << "no notice in the main window";
  EXPECT_TRUE(notice.contains(QStringLiteral("7"))) << notice.toStdString();
  EXPECT_TRUE(notice.contains(QStringLiteral("Built-in Synthesizer"))) << notice.toStdString();

  // Once a run: sound off and on again falls back without a second notice.
  program.mdi().closeNotice();
  // Turning sound off and on again repeats the fallback, but the notice is given only once per
  // run.
  program.mdi().soundOffAction()->trigger();
  program.mdi().soundOnAction()->trigger();
  EXPECT_EQ(program.midi.openDevice(), -1);
  EXPECT_TRUE(program.mdi().noticeText().isEmpty()) << "told a second time";

  // The Devices list marks the stored entry as missing; it cannot be chosen,
  // and the real entries keep their places.
  program.mdi().selectDeviceAction()->trigger();
  SoundSettingsWindow* w = program.app().forms.loaded<SoundSettingsWindow>();
  ASSERT_NE(w, nullptr);
  // Four real entries plus one disabled entry at the end for the missing position, so rows 0 to 3
  // keep their device numbers. Row 0 is selected in its place without writing the file.
  ASSERT_EQ(w->List1->count(), 5);
  const QListWidgetItem* missing = w->List1->item(4);
  EXPECT_TRUE(missing->text().contains(QStringLiteral("missing"))) << missing->text().toStdString();
  EXPECT_FALSE(missing->flags() & Qt::ItemIsEnabled);
  EXPECT_EQ(w->List1->currentRow(), 0);
  EXPECT_EQ(program.midi.openDevice(), -1);
  EXPECT_EQ(readIni(kIniSection, QStringLiteral("Device"), program.iniPath()), QStringLiteral("7"))
      << "the stored choice stays";
  EXPECT_TRUE(program.platform.boxes().empty());
}

// A file that kept the port's name has the notice and the Devices list name
// it; an older file says where the port stood in the list.
TEST(SoundSettingsWindow, AMissingStoredPortIsNamedWhenTheFileKeepsItsName) {
  struct Case {
    const char* what;
    const char* ini;
    QString notice;
    QString entry;  // the Devices list's last entry
  };
  // Without DeviceName the notice and the entry give the stored position. With it, they quote the
  // stored name in curly quotes.
  const Case cases[] = {
      {"an older file", "[TonewellSetup]\nSnd=0\nDevice=7\n",
       QStringLiteral("The MIDI port chosen as entry 7 of the Devices list is not connected. "
                      "Playing through Built-in Synthesizer instead."),
       QStringLiteral("Entry 7: missing (the stored port is not connected)")},
      {"a named port", "[TonewellSetup]\nSnd=0\nDevice=7\nDeviceName=Studio Synth:out 1\n",
       QStringLiteral("The MIDI port \u201CStudio Synth:out 1\u201D is not connected. "
                      "Playing through Built-in Synthesizer instead."),
       QStringLiteral("Entry 7, \u201CStudio Synth:out 1\u201D: missing (the stored port is not "
                      "connected)")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestProgram program(QString::fromLatin1(c.ini));
    program.start();
    EXPECT_EQ(program.midi.openDevice(), -1);
    EXPECT_EQ(program.mdi().noticeText(), c.notice);
    program.mdi().selectDeviceAction()->trigger();
    SoundSettingsWindow* w = program.app().forms.loaded<SoundSettingsWindow>();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->List1->count(), 5);
    EXPECT_EQ(w->List1->item(4)->text(), c.entry);
    // The stand-in selection writes nothing: the file still names the lost port.
    EXPECT_EQ(program.readIni(), QString::fromLatin1(c.ini));
  }
}

TEST(SoundSettingsWindow, ChoosingADeviceStoresItsNameAndThePositionAloneDecidesWhatOpens) {
  // The stored name belongs to another entry: the position still rules, silently.
  Program program(QStringLiteral("[TonewellSetup]\nSnd=0\nDevice=2\nDeviceName=Port C\n"));
  EXPECT_EQ(program.midi.openDevice(), 1);
  EXPECT_TRUE(program.mdi().noticeText().isEmpty());

  program.mdi().selectDeviceAction()->trigger();
  SoundSettingsWindow* w = program.window();
  ASSERT_NE(w, nullptr);
  // Each click stores the row as Device and that row's list text as DeviceName. Clicking row 0
  // last leaves the built-in synthesizer's name in the file.
  for (const int row : {3, 0}) {  // a port, then the built-in synthesizer
    SCOPED_TRACE(row);
    program.click(*w->List1, row);
    EXPECT_EQ(program.stored("Device"), QString::number(row));
    EXPECT_EQ(Settings(program.iniPath()).read(keys::DeviceName), w->List1->item(row)->text());
  }
  EXPECT_EQ(program.stored("DeviceName"), QStringLiteral("Built-in Synthesizer"));
}

TEST(SoundSettingsWindow, WithoutGenmidiTxtTheBuiltInNamesFillTheSoundsList) {
  Program program(kIni);
  program.mdi().selectInstrumentAction()->trigger();
  ASSERT_NE(program.window(), nullptr);
  // With no genmidi.txt in the program's folder, the Sounds list holds the built-in names in their
  // own order, and no box is shown.
  EXPECT_EQ(entries(*program.window()->lst_sound_list), builtIn());
  EXPECT_TRUE(program.platform.boxes().empty());
}

TEST(SoundSettingsWindow, StaysAboveOtherChildWindows) {
  Program program(kIni);
  program.mdi().selectDeviceAction()->trigger();
  ASSERT_NE(program.window(), nullptr);
  program.mdi().aboutAction()->trigger();
  ASSERT_TRUE(program.app().forms.isLoaded<Form3>());
  // The window that came later is below it.
  const auto order = program.mdi().area()->subWindowList(QMdiArea::StackingOrder);
  ASSERT_FALSE(order.isEmpty());
  EXPECT_EQ(order.last(), program.window()->subWindow());
}

// --- Reading genmidi.txt

TEST(LoadSoundList, OneEntryPerLineWhicheverLineEndsTheFileUses) {
  struct Case {
    const char* name;
    QByteArray bytes;
    QStringList lines;
  };
  // 4095 bytes of name put the CR at byte index 4095 and the LF at 4096, so a reader working in
  // 4096-byte blocks sees them in different reads. They must still count as one line end, and the
  // name is cut to 255 characters.
  const QByteArray longLine = QByteArray(4095, 'x') + "\r\nb\r\n";  // CR LF across a read
  // CR, LF and CR LF each end a line, but LF followed by CR is two ends. A final line without an
  // end still counts, while the last line end adds no empty entry. Blank lines and spaces stay as
  // they are, and byte 0xE9 is read as the single-byte character é.
  const Case cases[] = {
      {"CR LF", "Piano\r\nOrgan\r\n", {"Piano", "Organ"}},
      {"LF", "Piano\nOrgan\n", {"Piano", "Organ"}},
      {"CR", "Piano\rOrgan\r", {"Piano", "Organ"}},
      {"no final line end", "Piano\r\nOrgan", {"Piano", "Organ"}},
      {"blank lines kept", "Piano\r\n\r\nOrgan\n\n", {"Piano", "", "Organ", ""}},
      {"LF CR is two line ends", "Piano\n\rOrgan", {"Piano", "", "Organ"}},
      {"one blank line", "\r\n", {""}},
      {"as they stand", " Grand  Piano \t\r\n", {" Grand  Piano \t"}},
      {"single-byte text", "Caf\xe9 Organ\r\n", {QStringLiteral("Caf\u00e9 Organ")}},
      {"overlong name cut", longLine, {QString(255, 'x'), "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    writeFile(dir.path() + QStringLiteral("/genmidi.txt"), c.bytes);
    EXPECT_EQ(loadSoundList(dir.path()), c.lines);
  }
}

TEST(LoadSoundList, KeepsTheFirst128LinesOfALongOrHugeFile) {
  QByteArray lines;
  QStringList first128;
  // Only names 0 to 127 are expected, since reading stops at 128 entries.
  for (int i = 0; i < 200; ++i) {
    lines += "Name " + QByteArray::number(i) + "\r\n";
    if (i < 128) first128.append(QStringLiteral("Name %1").arg(i));
  }
  // 16 << 20 is 16,777,216 bytes. Added after 200 lines, it must not change the result, and as a
  // single line it gives one name cut to 255 characters.
  const QByteArray huge = lines + QByteArray(16 << 20, 'x');
  const QByteArray hugeLine(16 << 20, 'x');
  struct Case {
    const char* name;
    const QByteArray& bytes;
    QStringList expected;
  };
  const Case cases[] = {
      {"200 lines", lines, first128},
      {"200 lines and 16 MB more", huge, first128},
      {"one line of 16 MB", hugeLine, {QString(255, 'x')}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    writeFile(dir.path() + QStringLiteral("/genmidi.txt"), c.bytes);
    EXPECT_EQ(loadSoundList(dir.path()), c.expected);
  }
}

TEST(LoadSoundList, AFileThatGivesNoNamesIsReplacedByTheBuiltInNames) {
  struct Case {
    const char* name;
    std::function<void(const QString& path)> make;
  };
  // A missing file, an empty file and a folder where the file should be all yield no names, and
  // each case must give the built-in list instead.
  const Case cases[] = {
      {"missing", [](const QString&) {}},
      {"empty", [](const QString& path) { writeFile(path, {}); }},
      {"a folder", [](const QString& path) { QDir().mkpath(path); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    c.make(dir.path() + QStringLiteral("/genmidi.txt"));
    EXPECT_EQ(loadSoundList(dir.path()), builtIn());
  }
}

TEST(LoadSoundList, TheShippedListHoldsThe128BuiltInNames) {
  // The test data folder is known to every build; the source file's own name
  // is relative to the build folder, which differs from one build to another.
  const QString data = qEnvironmentVariable("FRETLARK_TEST_DATA");
  // Without FRETLARK_TEST_DATA the data folder is taken relative to this source file's path. With
  // it, the folder is two levels up from the test data folder and then data.
  const QString shipped =
      data.isEmpty() ? QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../data"))
                     : data + QStringLiteral("/../../data");
  ASSERT_TRUE(QFile::exists(shipped + QStringLiteral("/genmidi.txt")));
  const QStringList names = loadSoundList(shipped);
  EXPECT_EQ(names, builtIn());
  EXPECT_EQ(names.size(), 128);
  // Index 24, the default program in the first-run cases above, is the nylon-string acoustic
  // guitar, as in the General MIDI program list counted from zero.
  EXPECT_EQ(names.at(24), QStringLiteral("Acoustic Guitar (nylon)"));
}

}  // namespace
}  // namespace fretlark
