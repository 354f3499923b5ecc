// The event storm: the real windows on the scripted platform, driven through a
// long random sequence of what a user can do, a good part of it delivered
// while a handler is paused (a note sounding, the fretboard closed for a
// moment), so that handlers nest the way they do in the real program; while a
// message box is open only the window timers tick, as a modal box allows.
// After every action: exactly one of On/Off checked and All Notes Off enabled
// with sound on; no note or silencing message with sound off; no note left
// sounding; at most one port open; the settings file holding only what the
// program writes; the loaded windows, and only they, in the main window, with
// what they show in step with the settings and the study; no Qt warning.
//
// Any seed by hand: FRETLARK_STORM_SEED=1234 (and FRETLARK_STORM_ACTIONS=n);
// FRETLARK_STORM_TRACE=1 prints every action as it runs.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <map>
#include <numeric>
#include <optional>
#include <random>
#include <set>
#include <sstream>

#include <unistd.h>

#include "core/instrument/fretboard_model.h"
#include "core/settings/settings.h"
#include "core/trainer/staff_notes.h"
#include "core/trainer/uncover_tables.h"
#include "gui/app/application.h"
#include "gui/app/main_window.h"
#include "gui/windowing/notice_bar.h"
#include "gui/windowing/twips.h"
#include "gui/windows/about/about_window.h"
#include "gui/windows/fretboard/fretboard_geometry.h"
#include "gui/windows/fretboard/fretboard_window.h"
#include "gui/windows/score/score_window.h"
#include "gui/windows/sound_settings/sound_settings_window.h"
#include "gui/windows/staff/staff_window.h"
#include "gui/windows/stopwatch/stopwatch_window.h"
#include "support/test_program.h"
#include "testing/recording_backend.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FRETLARK_STORM_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define FRETLARK_STORM_SANITIZED 1
#endif
#ifdef FRETLARK_STORM_SANITIZED
// The sanitizer runtime's count of heap bytes in use (not every compiler ships its header).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace fretlark {
namespace {

// 100,000 actions take about a minute and a half in the normal build on a
// two-core machine. The AddressSanitizer build runs the same code three to
// four times slower, so when built with it the storm is shorter (the same
// seed, the same start: its first 30,000 actions) and so is the soak.
#ifdef FRETLARK_STORM_SANITIZED
constexpr long kDefaultActions = 30000;
constexpr long kDefaultSoakTurns = 2000;
constexpr long kDefaultNestedAnswers = 20000;
#else
constexpr long kDefaultActions = 100000;
constexpr long kDefaultSoakTurns = 10000;
constexpr long kDefaultNestedAnswers = 100000;
#endif
constexpr std::uint64_t kDefaultSeed = 20240611;

long envNumber(const char* name, long fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  return end != nullptr && *end == '\0' && value > 0 ? value : fallback;
}

const QString kStartIni =
    QStringLiteral("[TonewellSetup]\nSnd=0\nDevice=1\nSound=24\nAmount=1\nMinSelect=2\n");

// ---------------------------------------------------------------------------
// Watching the surroundings

// Closing the built-in synthesizer ends its voices. A system port closes
// without a word to the synthesizer behind it (the backend sends nothing on
// closing), which goes on sounding whatever note it was playing.
constexpr bool kClosingASystemPortSilencesIt = false;

// A user's action or a timer's tick reaches the program as an event, so that
// a window it closes is freed the way Qt frees it: at the next dispatch after
// the event, which may lie inside a pause of a handler further out.
class Courier : public QObject {
 public:
  static constexpr QEvent::Type kType = static_cast<QEvent::Type>(QEvent::User + 71);
  struct Delivery : QEvent {
    explicit Delivery(const std::function<void()>& run) : QEvent(kType), run(run) {}
    const std::function<void()>& run;
  };
  bool event(QEvent* e) override {
    if (e->type() != kType) return QObject::event(e);
    static_cast<Delivery*>(e)->run();
    return true;
  }
};

void deliver(const std::function<void()>& action) {
  static Courier* courier = new Courier;  // lives as long as the application object
  Courier::Delivery event(action);
  QCoreApplication::sendEvent(courier, &event);
}

// The recording backend, checking what reaches the port as it happens: no
// second port opened over an open one, no note or silencing message while
// sound is off, and which notes sound on which device.
class WatchedBackend : public RecordingBackend {
 public:
  const MidiPort* port = nullptr;
  std::vector<std::string> faults;
  int failNextOpens = 0;
  int failNextCloses = 0;
  long noteOns = 0;
  long action = 0;  // the storm's action under way, for the record below
  // Notes of channel 0 sounding on the open port.
  std::set<int> sounding;
  // Notes a closing port left sounding on the synthesizer behind it: the
  // first few, with the action that closed it.
  std::vector<std::string> leftSounding;
  long leftSoundingCount = 0;

  int open(int device) override {
    if (isOpen()) fault("a port was opened while another one was open");
    failOpen = failNextOpens > 0 ? (--failNextOpens, kMidiOpenFailed) : 0;
    return RecordingBackend::open(device);
  }

  int close() override {
    if (!isOpen()) fault("a port was closed that was not open");
    const int device = openDevice();
    failClose = failNextCloses > 0 ? (--failNextCloses, kMidiCloseFailed) : 0;
    if (device != -1 && !kClosingASystemPortSilencesIt && !sounding.empty()) {
      ++leftSoundingCount;
      if (leftSounding.size() < 5)
        leftSounding.push_back("action " + std::to_string(action) + ": device " +
                               std::to_string(device) + " closed with note " +
                               std::to_string(*sounding.begin()) + " sounding");
    }
    sounding.clear();
    return RecordingBackend::close();
  }

  int shortMessage(std::uint32_t packed) override {
    const int status = packed & 0xFF, data1 = (packed >> 8) & 0xFF, data2 = (packed >> 16) & 0xFF;
    // A port closing as sound goes off ends its sounding note first: a
    // note-off for a note that sounds is no sound.
    const bool note = (status & 0xF0) == 0x90;
    const bool endsSounding = note && data2 == 0 && sounding.count(data1);
    const bool silence = (status & 0xF0) == 0xB0 && (data1 == 120 || data1 == 123);
    if (((note && !endsSounding) || silence) && !port->soundOn())
      fault("message " + hex(packed) + " was sent while sound was off");
    if (note && data2 != 0 && data2 != 27) fault("note-on " + hex(packed) + " not at velocity 27");
    const int code = RecordingBackend::shortMessage(packed);
    if (code == kMidiOk && (status & 0x0F) == 0) {
      if (note && data2 > 0) {
        ++noteOns;
        sounding.insert(data1);
      } else if (note) {
        sounding.erase(data1);
      } else if (silence) {
        sounding.clear();
      }
    }
    return code;
  }

 private:
  static std::string hex(std::uint32_t value) {
    std::ostringstream out;
    out << "0x" << std::hex << value;
    return out.str();
  }
  void fault(const std::string& what) {
    if (faults.size() < 10) faults.push_back(what);
  }
};

// The scripted platform, keeping a register of the window timers alive, so
// that a timer outliving its window (or ticking for an unloaded one) shows.
class WatchedPlatform : public ScriptedPlatform {
 public:
  using ScriptedPlatform::ScriptedPlatform;

  class Timer : public WindowTimer {
   public:
    Timer(WatchedPlatform& owner, int intervalMs, std::function<void()> tick)
        : owner_(owner), tick_(std::move(tick)) {
      inner_ = owner.ScriptedPlatform::makeTimer(intervalMs, [this] { deliver(tick_); });
      owner_.live.insert(this);
    }
    ~Timer() override { owner_.live.erase(this); }
    void setEnabled(bool enabled) override { inner_->setEnabled(enabled); }
    bool isEnabled() const override { return inner_->isEnabled(); }
    // A tick now, as when one falls due while a message box is open.
    void tickNow() { deliver(tick_); }

   private:
    WatchedPlatform& owner_;
    std::function<void()> tick_;
    std::unique_ptr<WindowTimer> inner_;
  };

  std::unique_ptr<WindowTimer> makeTimer(int intervalMs, std::function<void()> tick) override {
    return std::make_unique<Timer>(*this, intervalMs, std::move(tick));
  }

  // The enabled timers tick once each (a message box keeps them running).
  void tickEnabledTimers() {
    std::vector<Timer*> due;
    for (Timer* t : live)
      if (t->isEnabled()) due.push_back(t);
    for (Timer* t : due)
      if (live.count(t) && t->isEnabled()) t->tickNow();
  }

  std::set<Timer*> live;
};

// Qt's own warnings during the storm: each is a slip of the program (a window
// activated that is gone, a connection to nothing). The offscreen platform's
// notices about what it cannot do are no slip of ours.
std::vector<std::string>& qtWarnings() {
  static std::vector<std::string> warnings;
  return warnings;
}

class QtWarningWatch {
 public:
  QtWarningWatch() : previous_(qInstallMessageHandler(&record)) {}
  ~QtWarningWatch() { qInstallMessageHandler(previous_); }

 private:
  static void record(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg) return;
    if (message.contains(QLatin1String("propagateSizeHints")) ||
        message.startsWith(QLatin1String("QStandardPaths:")))
      return;
    if (qtWarnings().size() < 5) qtWarnings().push_back("Qt: " + message.toStdString());
  }
  QtMessageHandler previous_;
};

// ---------------------------------------------------------------------------
// The board as a user meets it

// A point (twips, board coordinates) inside each cell, found once from the hit table.
const std::map<std::pair<int, int>, QPointF>& cellPoints() {
  static const auto points = [] {
    std::map<std::pair<int, int>, std::vector<QPointF>> all;
    for (int y = 0; y < 1935; y += 15)
      for (int x = 0; x < 9750; x += 15)
        if (auto cell = hitTest(x, y)) all[{cell->fret, cell->row}].emplace_back(x, y);
    std::map<std::pair<int, int>, QPointF> middle;
    for (auto& [cell, list] : all) middle[cell] = list[list.size() / 2];
    return middle;
  }();
  return points;
}

// A press at X, Y on the board goes where a real press would: to the visible
// label under it (a click on a note label; the open-string labels take the
// press and do nothing), or else through the markers and lines to the board.
void pressBoard(Form2& board, float X, float Y) {
  const QPoint px = twipsPoint(X, Y);
  for (int i = 0; i < kNoteLabelCount; ++i)
    if (!board.Label2[i]->isHidden() && board.Label2[i]->geometry().contains(px)) {
      board.Label2_Click(i);
      return;
    }
  for (auto* label : board.Label1)
    if (!label->isHidden() && label->geometry().contains(px)) return;
  board.Picture1_MouseDown(1, 0, X, Y);
}

// ---------------------------------------------------------------------------
// The program under the storm

const std::array<const char*, 8> kCaptions = {
    "Fretlark",        "Fret Board With Sharps", "Fret Board With Flats", "Major Notes",
    "Guess The Notes", "UnCover The Notes",      "Name The Position",     "Find By Ear"};

class StormProgram {
 public:
  explicit StormProgram(std::uint64_t seed) : platform(seed), rng_(seed * 7919 + 17) {
    testing::qtApp();
    QFile file(iniPath());
    if (file.open(QIODevice::WriteOnly)) file.write(kStartIni.toLatin1());
    file.close();
    program_ = std::make_unique<Application>(platform, midi, dir_.path());
    midi.port = &program_->port;
  }
  ~StormProgram() {
    platform.setWhileBoxOpen(nullptr);
    program_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void start() {
    program_->start();
    settle();
  }

  Application& app() { return *program_; }
  const TrainerState& study() const { return program_->trainer.state(); }
  MDIForm1& mdi() { return program_->mainWindow(); }
  QString iniPath() const { return dir_.path() + QStringLiteral("/Setup.ini"); }

  // Back at the top, with no handler running: the windows closed meanwhile
  // are really freed now.
  void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    midi.clear();
  }

  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }
  double uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }

  WatchedPlatform platform;
  WatchedBackend midi;

 private:
  // The settings file is written tens of thousands of times (each save is
  // flushed to disk); a folder in memory keeps the disk out of it when there is one.
  QTemporaryDir dir_{QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                         ? QStringLiteral("/dev/shm/fretlark-storm-XXXXXX")
                         : QDir::tempPath() + QStringLiteral("/fretlark-storm-XXXXXX")};
  std::unique_ptr<Application> program_;
  std::mt19937_64 rng_;
};

// The settings file as the program must always leave it: one section, the
// six number keys at most once each, whole numbers in the range their users
// accept, and at most one device name.
std::vector<std::string> settingsFaults(StormProgram& p, std::map<QString, int>& values) {
  std::vector<std::string> faults;
  QFile file(p.iniPath());
  if (!file.open(QIODevice::ReadOnly)) return {"the settings file is gone"};
  const QList<QByteArray> lines = file.readAll().split('\n');
  const std::map<QString, std::pair<int, int>> ranges = {
      {"snd", {0, 1}},    {"device", {0, 3}},    {"sound", {0, 127}},
      {"amount", {0, 3}}, {"minselect", {0, 3}}, {"exactposition", {0, 1}},
  };
  int sections = 0;
  for (QByteArray line : lines) {
    line = line.trimmed();
    if (line.isEmpty()) continue;
    if (line == "[TonewellSetup]") {
      ++sections;
      continue;
    }
    const int eq = line.indexOf('=');
    const QString key = QString::fromLatin1(line.left(eq)).toLower();
    if (eq > 0 && key == "devicename" && sections == 1) {
      if (values.count(key)) faults.push_back("the key DeviceName appears twice");
      if (line.mid(eq + 1).isEmpty()) faults.push_back("an empty device name was stored");
      values[key] = 0;
      continue;
    }
    bool number = false;
    const int value = line.mid(eq + 1).toInt(&number);
    const auto range = ranges.find(key);
    if (eq <= 0 || range == ranges.end() || !number || sections != 1) {
      faults.push_back("the settings file holds a line the program never writes: " +
                       line.toStdString());
      continue;
    }
    if (values.count(key)) faults.push_back("the key " + key.toStdString() + " appears twice");
    if (value < range->second.first || value > range->second.second)
      faults.push_back("the settings file holds " + line.toStdString() + ", out of range");
    values[key] = value;
    // What the program's own reader makes of it.
    const Settings probe(p.iniPath());
    if (probe.read(*findNumberKey(key)) != value)
      faults.push_back("the program reads " + key.toStdString() + " otherwise than stored");
  }
  if (sections != 1) faults.push_back("the settings file does not hold its one section");
  return faults;
}

std::vector<std::string> invariantFaults(StormProgram& p) {
  std::vector<std::string> f = p.midi.faults;
  p.midi.faults.clear();
  f.insert(f.end(), qtWarnings().begin(), qtWarnings().end());
  qtWarnings().clear();
  auto expect = [&f](bool ok, const std::string& what) {
    if (!ok) f.push_back(what);
  };

  const TrainerState& study = p.study();
  MDIForm1& mdi = p.mdi();
  Forms& forms = p.app().forms;

  // Sound: the menu follows SoundOn; the handle follows the port.
  expect(mdi.soundOnAction()->isChecked() != mdi.soundOffAction()->isChecked(),
         "not exactly one of On/Off checked");
  expect(mdi.soundOnAction()->isChecked() == p.app().port.soundOn(),
         "the On mark disagrees with SoundOn");
  expect(mdi.allNotesOffAction()->isEnabled() == p.app().port.soundOn(),
         "All Notes Off is enabled exactly while sound is on: not so");
  expect(p.app().port.isOpen() == p.midi.isOpen(), "the port handle disagrees with the open port");
  // Every note started has been ended by now.
  for (int note : p.midi.sounding) f.push_back("note " + std::to_string(note) + " still sounds");

  // The child windows: the loaded ones and the ones in the main window are the same.
  std::set<const QWidget*> inArea;
  for (QMdiSubWindow* sub : mdi.area()->subWindowList()) {
    inArea.insert(sub->widget());
    expect(!sub->isHidden(), "a child window in the main window is hidden");
  }
  const std::array<const ChildForm*, 6> loaded = {
      forms.loaded<Form1>(), forms.loaded<Form2>(), forms.loaded<Form3>(),
      forms.loaded<Form4>(), forms.loaded<Form5>(), forms.loaded<SoundSettingsWindow>()};
  size_t loadedCount = 0;
  for (const ChildForm* form : loaded)
    if (form) {
      ++loadedCount;
      expect(inArea.count(form) == 1, "a loaded window is not in the main window");
    }
  expect(inArea.size() == loadedCount, "the main window holds a window that is not loaded");
  size_t alive = 0;
  for (QWidget* w : QApplication::allWidgets())
    if (qobject_cast<ChildForm*>(w)) ++alive;
  expect(alive == loadedCount, "an unloaded window was never freed");
  for (const WindowTimer* t : p.platform.live) {
    const bool owned = (forms.loaded<Form4>() && forms.loaded<Form4>()->Timer1.get() == t) ||
                       (forms.loaded<Form5>() && forms.loaded<Form5>()->Timer1.get() == t) ||
                       (mdi.noticeBar() && mdi.noticeBar()->timer() == t);
    expect(owned, "a window timer outlives its window");
  }

  // The staff window: always there; short exactly while the fretboard is up;
  // the note head, its letter and its ledger lines belong to one table entry.
  Form1* staff = forms.loaded<Form1>();
  expect(staff != nullptr, "the staff window is gone");
  if (staff) {
    Form2* board = forms.loaded<Form2>();
    expect(staff->Height() == (board && !staff->twelveNamesOffered() ? 3700 : 4350),
           "the staff window height disagrees with "
           "whether the fretboard is up");
    expect(staff->twelveNamesOffered() == study.namePositionMode,
           "the twelve names are offered outside Name the Position, or not in it");
    expect(staff->Label3->isHidden() == !study.askedCell,
           "the string asked shows without a string asked, or not with one");
    if (board && study.namePositionMode)
      expect(board->markedPosition() == study.markedCell,
             "the board marks another position than the one asked");
    expect(staff->Label2->isHidden() || board != nullptr,
           "the uncover letter shows without a fretboard");
    const StaffNoteEntry* entry = nullptr;
    if (study.shownEntry >= 1 && study.shownEntry <= kStaffEntryCount)
      entry = &staffNoteTable()[study.shownEntry];
    expect(entry != nullptr, "the staff entry is no staff position");
    expect(staff->Shape1->isHidden() == study.staffNoteHidden,
           "the note head shows while a study hides it, or the other way round");
    if (entry && !study.staffNoteHidden) {
      expect(study.staffLetter == QString(QChar(entry->letter)),
             "StaffNote is not the note's letter");
      expect(staff->Shape1->topTwips() == staffHeadTop(study.shownEntry),
             "the note head is not at the staff entry's place");
      for (int i = 0; i < 5; ++i) {
        const bool wanted =
            std::find(entry->ledgers.begin(), entry->ledgers.end(), i) != entry->ledgers.end();
        expect(!staff->Line3[i]->isHidden() == wanted,
               "ledger line " + std::to_string(i) + " disagrees with the note");
      }
    }
  }

  // The studies.
  expect(study.guessMode + study.uncoverMode + study.namePositionMode + study.findByEarMode <= 1,
         "two studies run at once");
  expect(study.staffNoteHidden == (study.namePositionMode || study.findByEarMode),
         "the staff note is hidden outside the board's own studies, or shown in them");
  if (study.askedCell)
    expect(study.guessMode && p.app().trainer.exactPosition() &&
               p.app().instrument.midiNote(*study.askedCell) == study.staffMidiNote,
           "a string is asked outside Guess Notes' exact position, or for another pitch");
  // Every turn dealt counts for its letter, except the call that ends the run.
  const float found = std::accumulate(study.letterFound.begin(), study.letterFound.end(), 0.0f);
  expect(found == study.uncoverTurn - (study.uncoverTurn >= 49 ? 1 : 0),
         "the letters' counts do not add up to the turns dealt");
  expect(
      std::find(kCaptions.begin(), kCaptions.end(), mdi.Caption().toStdString()) != kCaptions.end(),
      "unknown caption " + mdi.Caption().toStdString());

  // The settings file, and the windows that show what it holds.
  std::map<QString, int> values;
  for (auto& fault : settingsFaults(p, values)) f.push_back(fault);
  if (values.count("snd"))
    expect(values["snd"] == (p.app().port.soundOn() ? 0 : 1),
           "the stored Snd disagrees with SoundOn");
  if (SoundSettingsWindow* w = forms.loaded<SoundSettingsWindow>()) {
    if (w->List1->currentRow() >= 0 && values.count("device"))
      expect(values["device"] == w->List1->currentRow(),
             "the stored Device is not the chosen list entry");
    if (w->lst_sound_list->currentRow() >= 0 && values.count("sound"))
      expect(values["sound"] == w->lst_sound_list->currentRow(),
             "the stored Sound is not the chosen list entry");
  }
  if (Form5* score = forms.loaded<Form5>()) {
    static const char* kTries[] = {"5", "10", "15", "20"};
    for (int i = 0; i < 4; ++i) {
      if (score->Option1[i]->isChecked() && values.count("minselect"))
        expect(values["minselect"] == i, "the stored MinSelect is not the checked time");
      if (score->Option2[i]->isChecked()) {
        if (values.count("amount"))
          expect(values["amount"] == i, "the stored Amount is not the checked number");
        expect(score->Label4->text() == kTries[i], "Tries Selected is not the checked number");
      }
    }
  }
  return f;
}

// ---------------------------------------------------------------------------
// What a user can do

class Storm {
 public:
  Storm(StormProgram& p) : p_(p) {
    auto add = [this](int weight, const char* name, std::function<void()> run) {
      actions_.push_back({weight, name, std::move(run)});
      total_ += weight;
    };
    MDIForm1& mdi = p_.mdi();
    auto menu = [&mdi](QAction* item) {
      return [item] {
        if (item->isEnabled()) item->trigger();
      };
    };
    add(3, "Guess Notes", menu(mdi.guessNotesAction()));
    add(3, "Uncover Notes", menu(mdi.uncoverNotesAction()));
    add(2, "Show Note Names + Flats", menu(mdi.showFlatsAction()));
    add(2, "Show Note Names + Sharps", menu(mdi.showSharpsAction()));
    add(2, "Show Major Note Names", menu(mdi.showNaturalsAction()));
    add(2, "Hide Fret Board", menu(mdi.hideFretboardAction()));
    add(2, "Show Progress Timer", menu(mdi.showProgressTimerAction()));
    add(1, "Hide Progress Timer", menu(mdi.hideProgressTimerAction()));
    add(2, "Select Device", menu(mdi.selectDeviceAction()));
    add(2, "Select Instrument", menu(mdi.selectInstrumentAction()));
    add(3, "Sound On", menu(mdi.soundOnAction()));
    add(3, "Sound Off", menu(mdi.soundOffAction()));
    add(2, "All Notes Off", menu(mdi.allNotesOffAction()));
    add(1, "About", menu(mdi.aboutAction()));
    add(2, "Name the Position", menu(mdi.namePositionAction()));
    add(2, "Find by Ear", menu(mdi.findByEarAction()));
    add(1, "Exact Position in Guess Notes", menu(mdi.exactPositionAction()));

    add(12, "answer button", [this] { answerButton(); });
    add(10, "press a cell of the staff note", [this] { pressCell(true); });
    add(6, "press any cell", [this] { pressCell(false); });
    add(6, "press anywhere on the board", [this] {
      if (Form2* board = p_.app().forms.loaded<Form2>())
        pressBoard(*board, p_.uniform(0, 9750), p_.uniform(0, 1935));
    });
    add(5, "click a visible note label", [this] { clickLabel(); });
    add(4, "choose a device", [this] { chooseInList(true); });
    add(4, "choose an instrument", [this] { chooseInList(false); });
    add(2, "sound settings OK", [this] {
      if (SoundSettingsWindow* w = p_.app().forms.loaded<SoundSettingsWindow>())
        w->Command1->click();
    });
    add(1, "close box of a framed window", [this] { closeBox(); });
    add(5, "score window", [this] { scoreWindow(); });
    add(3, "stopwatch", [this] { stopwatch(); });
    add(1, "minimise and restore the staff window", [this] {
      if (Form1* staff = p_.app().forms.loaded<Form1>()) {
        staff->subWindow()->showMinimized();
        if (Form1* again = p_.app().forms.loaded<Form1>()) again->subWindow()->showNormal();
      }
    });
    add(2, "time passes", [this] { p_.platform.advance(p_.uniform(0.1, 4.0)); });
    add(1, "the next device open fails", [this] { p_.midi.failNextOpens = 1; });
    add(1, "the next device close fails", [this] { p_.midi.failNextCloses = 1; });
  }

  // One action at the top: run now, or delivered during a pause that comes.
  void step() {
    p_.platform.setDefaultYesNo(p_.chance(0.7) ? kAnswerYes : kAnswerNo);
    // A message box is modal: no click reaches another window while it is
    // open, but the window timers keep ticking.
    if (p_.chance(0.3)) p_.platform.setWhileBoxOpen([this] { p_.platform.tickEnabledTimers(); });
    if (p_.chance(0.4) && pending_ < 6) {
      ++pending_;
      p_.platform.schedule(p_.uniform(0, 2.0), [this] {
        --pending_;
        nested();
      });
      // Without a pause to come, it is delivered when time passes.
      if (p_.chance(0.3)) run(pickAction());
    } else {
      run(pickAction());
    }
  }

  const std::deque<std::string>& trail() const { return trail_; }
  long nestedRuns() const { return nestedRuns_; }
  long maxDepth() const { return maxDepth_; }

 private:
  struct Action {
    int weight;
    const char* name;
    std::function<void()> run;
  };

  const Action& pickAction() {
    int r = p_.pick(total_);
    for (const Action& a : actions_) {
      if (r < a.weight) return a;
      r -= a.weight;
    }
    return actions_.back();
  }

  void run(const Action& a) {
    trail_.push_back(std::string(depth_ * 2, ' ') + a.name);
    if (trace_) std::fprintf(stderr, "%s\n", trail_.back().c_str());
    if (trail_.size() > 40) trail_.pop_front();
    ++depth_;
    maxDepth_ = std::max<long>(maxDepth_, depth_);
    deliver(a.run);
    --depth_;
  }

  // An action during a pause or inside a message box; sometimes it brings
  // another one along, so that nesting goes deeper.
  void nested() {
    ++nestedRuns_;
    if (depth_ < 6 && pending_ < 6 && p_.chance(0.3)) {
      ++pending_;
      p_.platform.schedule(p_.uniform(0, 1.0), [this] {
        --pending_;
        nested();
      });
    }
    run(pickAction());
  }

  void answerButton() {
    Form1* staff = p_.app().forms.loaded<Form1>();
    // The fretboard cuts the answer buttons off; nobody can press them then,
    // unless all twelve names are offered.
    if (!staff || (p_.app().forms.isLoaded<Form2>() && !staff->twelveNamesOffered())) return;
    if (staff->twelveNamesOffered()) {
      // The marked position's name, or any of the twelve.
      static constexpr int kLetterOfClass[12] = {0, -1, 1, -1, 2, 3, -1, 4, -1, 5, -1, 6};
      static constexpr int kSharpOfClass[12] = {-1, 0, -1, 1, -1, -1, 2, -1, 3, -1, 4, -1};
      const std::optional<FretCell> marked = p_.study().markedCell;
      const int pitchClass =
          marked && !p_.chance(0.4) ? p_.app().instrument.midiNote(*marked) % 12 : p_.pick(12);
      if (kLetterOfClass[pitchClass] >= 0)
        staff->Command1[kLetterOfClass[pitchClass]]->click();
      else
        staff->Command2[kSharpOfClass[pitchClass]]->click();
      return;
    }
    static const QString letters = QStringLiteral("CDEFGAB");
    int i = letters.indexOf(p_.study().staffLetter);
    if (i < 0 || p_.chance(0.4)) i = p_.pick(7);
    staff->Command1[i]->click();
  }

  void pressCell(bool staffNote) {
    Form2* board = p_.app().forms.loaded<Form2>();
    if (!board) return;
    std::vector<QPointF> choices;
    // In Find by Ear the note to find is the one sounded.
    const int heard = p_.study().findByEarMode ? p_.study().earMidiNote : 0;
    for (const auto& [cell, point] : cellPoints())
      if (!staffNote || (heard ? cellMidiNote(cell.first, cell.second) == heard
                               : cellNote(cell.first, cell.second) == p_.study().staffLetter))
        choices.push_back(point);
    if (choices.empty()) return;
    const QPointF at = choices[p_.pick(static_cast<int>(choices.size()))];
    pressBoard(*board, at.x(), at.y());
  }

  void clickLabel() {
    Form2* board = p_.app().forms.loaded<Form2>();
    if (!board) return;
    std::vector<int> visible;
    for (int i = 0; i < kNoteLabelCount; ++i)
      if (!board->Label2[i]->isHidden()) visible.push_back(i);
    if (!visible.empty()) board->Label2_Click(visible[p_.pick(static_cast<int>(visible.size()))]);
  }

  void chooseInList(bool devices) {
    SoundSettingsWindow* w = p_.app().forms.loaded<SoundSettingsWindow>();
    if (!w) return;
    QListWidget* list = devices ? w->List1 : w->lst_sound_list;
    if (list->isHidden() || list->count() == 0) return;
    const int row = p_.pick(list->count());
    if (row != list->currentRow()) {
      list->setCurrentRow(row);
    } else if (devices) {
      w->List1_Click();  // a click on the entry already chosen chooses it again
    } else {
      w->lst_sound_list_Click();
    }
  }

  void closeBox() {
    Forms& forms = p_.app().forms;
    if (SoundSettingsWindow* w = forms.loaded<SoundSettingsWindow>(); w && p_.chance(0.5)) {
      w->subWindow()->close();
    } else if (Form3* about = forms.loaded<Form3>()) {
      about->subWindow()->close();
    }
  }

  void scoreWindow() {
    Form5* score = p_.app().forms.loaded<Form5>();
    if (!score) return;
    switch (p_.pick(5)) {
      case 0:
        score->Option1[p_.pick(4)]->click();
        break;
      case 1:
        score->Option2[p_.pick(4)]->click();
        break;
      case 2:
        score->Command1->click();
        break;
      case 3:
        score->Command2->click();
        break;
      default:
        score->Command3->click();
    }
  }

  void stopwatch() {
    Form4* watch = p_.app().forms.loaded<Form4>();
    if (!watch) return;
    QPushButton* buttons[] = {watch->Command1, watch->Command2, watch->Command3};
    buttons[p_.pick(3)]->click();
  }

  StormProgram& p_;
  std::vector<Action> actions_;
  int total_ = 0;
  int depth_ = 0;
  int pending_ = 0;
  long nestedRuns_ = 0;
  long maxDepth_ = 0;
  std::deque<std::string> trail_;
  const bool trace_ = std::getenv("FRETLARK_STORM_TRACE") != nullptr;
};

std::string join(const std::vector<std::string>& lines, const char* indent) {
  std::string text;
  for (const auto& line : lines) text += indent + line + "\n";
  return text;
}

TEST(EventStorm, InvariantsHoldThroughoutALongRandomSession) {
  const auto seed = static_cast<std::uint64_t>(envNumber("FRETLARK_STORM_SEED", kDefaultSeed));
  const long count = envNumber("FRETLARK_STORM_ACTIONS", kDefaultActions);
  QtWarningWatch warnings;
  StormProgram program(seed);
  program.start();
  ASSERT_EQ(invariantFaults(program), std::vector<std::string>{}) << "right after start-up";
  Storm storm(program);

  for (long i = 1; i <= count; ++i) {
    program.midi.action = i;
    try {
      storm.step();
    } catch (const ProgramEnded&) {
      FAIL() << "the program ended at action " << i << " (seed " << seed << ")";
    }
    program.settle();
    const std::vector<std::string> faults = invariantFaults(program);
    if (!faults.empty()) {
      std::vector<std::string> trail(storm.trail().begin(), storm.trail().end());
      FAIL() << "seed " << seed << ", action " << i << " of " << count << ":\n"
             << join(faults, "  ") << "the last actions, nested ones indented:\n"
             << join(trail, "    ");
    }
  }
  // Whatever was still to come arrives; then the program closes.
  program.platform.advance(5);
  program.settle();
  EXPECT_EQ(invariantFaults(program), std::vector<std::string>{});
  EXPECT_GT(storm.nestedRuns(), count / 10) << "the storm hardly nested";
  EXPECT_GE(storm.maxDepth(), 3);
  EXPECT_THROW(program.mdi().closeProgram(), ProgramEnded);
  EXPECT_FALSE(program.midi.isOpen());
  EXPECT_FALSE(program.app().port.isOpen());
  // A note cut off from its note-off by a change of port (Sound Off, another
  // device chosen while it sounds) keeps sounding on that port's synthesizer.
  EXPECT_EQ(program.midi.leftSoundingCount, 0)
      << "ports closed with a note sounding (seed " << seed << "):\n"
      << join(program.midi.leftSounding, "  ");
}

// ---------------------------------------------------------------------------
// The soak: uncover turn after uncover turn, clicks arriving during the
// notes, for a long time. Nothing may grow.

#ifdef FRETLARK_STORM_SANITIZED
// Freed memory waits in the sanitizer's quarantine, which counts as resident;
// the heap in use is what must stay level here.
long memoryKiB() {
  return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
}
#else
long memoryKiB() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}
#endif

// The point of a natural cell of `letter` whose marker still covers it, if any.
std::optional<QPointF> coveredCellOf(Form2& board, const QString& letter) {
  for (const auto& [cell, point] : cellPoints()) {
    if (!isNaturalCell(cell.first, cell.second) || cellNote(cell.first, cell.second) != letter)
      continue;
    if (ShapeItem* marker = board.marker(cell.first, cell.second); marker && !marker->isHidden())
      return point;
  }
  return std::nullopt;
}

TEST(EventStorm, UncoverSoakNeitherCrashesNorGrows) {
  const long turns = envNumber("FRETLARK_SOAK_TURNS", kDefaultSoakTurns);
  StormProgram program(envNumber("FRETLARK_STORM_SEED", kDefaultSeed) + 1);
  program.start();
  program.platform.setDefaultYesNo(kAnswerYes);  // every run starts again
  program.mdi().uncoverNotesAction()->trigger();

  // A turn at the top: press a covered position of the letter asked. During
  // its note, now and then another press arrives: right (a nested turn),
  // wrong, or anywhere.
  auto turn = [&program] {
    Form2* board = program.app().forms.loaded<Form2>();
    if (!board) {
      program.mdi().uncoverNotesAction()->trigger();
      return;
    }
    if (program.chance(0.3))
      program.platform.schedule(program.uniform(0, 1.8), [&program] {
        deliver([&program] {
          Form2* now = program.app().forms.loaded<Form2>();
          if (!now) return;
          if (program.chance(0.5)) {
            if (auto at = coveredCellOf(*now, program.study().staffLetter))
              pressBoard(*now, at->x(), at->y());
          } else {
            pressBoard(*now, program.uniform(0, 9750), program.uniform(0, 1935));
          }
        });
      });
    if (auto at = coveredCellOf(*board, program.study().staffLetter))
      pressBoard(*board, at->x(), at->y());
    else
      pressBoard(*board, program.uniform(0, 9750), program.uniform(0, 1935));
  };

  const long warmUp = turns / 5;
  long baseline = 0;
  long steps = 0;
  while (program.midi.noteOns < turns) {
    ASSERT_NO_THROW(deliver(turn));
    program.settle();
    if (++steps % 50 == 0) {
      const auto faults = invariantFaults(program);
      ASSERT_EQ(faults, std::vector<std::string>{}) << "after " << program.midi.noteOns << " turns";
    }
    if (baseline == 0 && program.midi.noteOns >= warmUp) baseline = memoryKiB();
    ASSERT_LT(steps, turns * 20) << "the turns stopped coming";
  }
  const long end = memoryKiB();
  // Allocators keep some slack; a window or a turn's worth of objects kept
  // every time would add far more over these thousands of turns.
  const long slack = 6 * 1024 + baseline / 20;
  EXPECT_LE(end, baseline + slack) << "memory in use grew from " << baseline << " KiB to " << end
                                   << " KiB over " << turns - warmUp << " turns";
  // Runs came to their end and started again, many times.
  long runs = 0;
  for (const MessageBoxRequest& box : program.platform.boxes())
    if (box.title == QStringLiteral("UnCover")) ++runs;
  EXPECT_GE(runs, turns / 60);
}

// ---------------------------------------------------------------------------
// Quick answers: each right answer arrives 0.37 s into the note the previous
// one dealt, so every answer is given inside the last one's pause. The notes
// and their order are those of answers nested inside each other: each answer
// silences every channel and sounds its note, and when the last note's pause
// is over its note-off comes once for every answer. The stack and the memory
// in use must stay level all the while.

std::uintptr_t stackPosition() {
  return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
}

TEST(EventStorm, RightAnswersEachInsideTheLastOnesPauseKeepStackAndMemoryLevel) {
  const long answers = envNumber("FRETLARK_NESTED_ANSWERS", kDefaultNestedAnswers);
  // The stack an answer may sit deeper than the first one: a few pauses' frames.
  constexpr std::uintptr_t kStackBound = 64 * 1024;
  testing::TestProgram program(kStartIni);
  program.start();
  ASSERT_TRUE(program.app().port.soundOn());
  program.midi.clear();

  const std::vector<std::uint32_t> silence = testing::allNotesOffMessages();
  auto noteMessage = [](int note, int velocity) {
    return 0x90u + (static_cast<std::uint32_t>(note) << 8) +
           (static_cast<std::uint32_t>(velocity) << 16);
  };

  long given = 0;
  long wrongMessages = 0;
  std::string firstWrong;
  std::uintptr_t firstDepth = 0;
  std::uintptr_t deepest = 0;
  long baseline = 0;
  long end = 0;
  std::function<void()> answer = [&] {
    const std::uintptr_t here = stackPosition();
    if (given == 0) firstDepth = here;
    const std::uintptr_t deeper = firstDepth > here ? firstDepth - here : 0;
    deepest = std::max(deepest, deeper);
    if (deeper > kStackBound) return;  // the stack grows with each answer: stop here
    if (given > 0) {
      // Since the last answer: every channel silenced and its note sounded, nothing else.
      std::vector<std::uint32_t> expected = silence;
      expected.push_back(noteMessage(program.study().staffMidiNote, 27));
      if (program.midi.sent() != expected && wrongMessages++ == 0)
        firstWrong = "answer " + std::to_string(given);
    }
    program.midi.clear();
    // Measured while the answers are still coming, each one's pause not yet over.
    if (given == answers / 10) baseline = memoryKiB();
    if (given == answers - 1) end = memoryKiB();
    if (++given < answers) program.platform.schedule(0.37, answer);
    Form1& staff = program.app().forms.get<Form1>();
    QPushButton* const* right = std::find_if(
        staff.Command1.begin(), staff.Command1.end(),
        [&](QPushButton* button) { return button->text() == program.study().staffLetter; });
    ASSERT_NE(right, staff.Command1.end());
    (*right)->click();
  };
  answer();

  EXPECT_EQ(given, answers) << "stopped: an answer sat " << deepest
                            << " bytes deeper than the first";
  EXPECT_LE(deepest, kStackBound);
  EXPECT_EQ(wrongMessages, 0) << "first at " << firstWrong;
  // The last answer's note, then its note-off once for every answer.
  std::vector<std::uint32_t> expected = silence;
  expected.push_back(noteMessage(program.study().staffMidiNote, 27));
  expected.insert(expected.end(), static_cast<size_t>(given),
                  noteMessage(program.study().staffMidiNote, 0));
  EXPECT_EQ(program.midi.sent(), expected);
  // A record kept for each answer would add megabytes.
  EXPECT_LE(end, baseline + 1024 + baseline / 50)
      << "memory in use grew from " << baseline << " KiB to " << end << " KiB";
  EXPECT_FALSE(program.platform.hasPendingActions());
}

}  // namespace
}  // namespace fretlark
