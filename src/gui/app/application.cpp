#include "gui/app/application.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <algorithm>

#include "core/instrument/instrument_settings.h"
#include "core/language/languages.h"
#include "core/listening/listener.h"
#include "core/settings/locations.h"
#include "core/trainer/staff_notes.h"
#include "gui/app/command_line.h"
#include "gui/app/played_answers.h"
#include "gui/app/startup.h"
#include "gui/windowing/qt_platform.h"
#include "gui/windows/about/about_window.h"
#include "gui/windows/fretboard/fretboard_window.h"
#include "gui/windows/guide/guide_window.h"
#include "gui/windows/instrument/instrument_window.h"
#include "gui/windows/language/language_window.h"
#include "gui/windows/play_to_answer/play_to_answer_window.h"
#include "gui/windows/progress/progress_window.h"
#include "gui/windows/score/score_window.h"
#include "gui/windows/sound_settings/sound_settings_window.h"
#include "gui/windows/staff/staff_window.h"
#include "gui/windows/stopwatch/stopwatch_window.h"

namespace fretlark {

Application::Application(Platform& platform, MidiBackend& midi, const QString& appPath)
    : platform(platform),
      midi(midi),
      appPath(appPath),
      port(midi),
      progress(
          [this] {
            const QString dir =
                this->appPath.isEmpty() ? QCoreApplication::applicationDirPath() : this->appPath;
            return progressFileFor(dir, settings.file(), userDataFolder());
          },
          [this](const QString& text) {
            if (mdi) mdi->showNotice(text);
          }),
      mdi(std::make_unique<MDIForm1>(*this)),
      notePlayer(port, *mdi->playListener()),
      trainerView(forms, *mdi, instrument),
      trainer(platform, notePlayer, trainerView),
      fretboardDisplay(forms, *mdi, trainer),
      warmUp_(port) {
  // The port's failures come up in a message box, its fallback notice in the
  // main window.
  port.setErrorHandler([this](const MidiPortError& error) {
    MessageBoxRequest box;
    box.text = QString::fromStdString(error.text);
    this->platform.messageBox(box);
  });
  port.setFallbackHandler([this](const QString& text) {
    mdi->showNotice(text);
    return true;
  });
  forms.setArea(mdi->area());
  registerWindows();
  connectProgress();
  connectPlayedAnswers(*this);
  if (auto* qt = dynamic_cast<QtPlatform*>(&platform)) qt->setDialogParent(mdi.get());
}

Application::~Application() {
  // Child windows go before the main window that holds them.
  forms.setShuttingDown(true);
  forms.unloadAll();
}

void Application::registerWindows() {
  forms.registerWindow<Form1>([this] {
    StaffWindowSteps steps;
    steps.loaded = [this](Form1& staff) { loadStaffWindowParts(*this, staff); };
    steps.unloaded = [this] { unloadStaffWindow(*this); };
    steps.escapePressed = [this] { endWithEscape(*this); };
    steps.minimised = [this] { staffWindowMinimised(*this); };
    auto* staff = new Form1(trainer, platform, std::move(steps));
    staff->setNoteNaming(noteNaming);
    return staff;
  });
  forms.registerWindow<Form2>([this] {
    auto* board = new Form2(forms, *mdi, trainer, platform, instrument);
    board->setNoteNaming(noteNaming);
    return board;
  });
  forms.registerWindow<frmInstrument>([this] {
    auto* window = new frmInstrument(
        forms, *mdi, instrument, [this](const Instrument& chosen) { chooseInstrument(chosen); });
    window->setNoteNaming(noteNaming);
    return window;
  });
  forms.registerWindow<frmLanguage>([this] {
    return new frmLanguage(forms, *mdi, settings.read(keys::Language),
                           [this](const QString& code) { chooseLanguage(code); });
  });
  forms.registerWindow<Form3>([this] { return new Form3(*mdi, aboutFooter()); });
  forms.registerWindow<GuideWindow>([this] { return new GuideWindow(*mdi); });
  forms.registerWindow<Form4>([this] { return new Form4(platform); });
  forms.registerWindow<Form5>([this] { return new Form5(platform, trainer, settings); });
  forms.registerWindow<SoundSettingsWindow>(
      [this] { return new SoundSettingsWindow(forms, *mdi, settings, port, appPath); });
  forms.registerWindow<frmPlayToAnswer>(
      [this] { return new frmPlayToAnswer(forms, *mdi, settings, *mdi->playListener()); });
  forms.registerWindow<ProgressForm>([this] {
    return new ProgressForm(*mdi, platform, progress, instrument,
                            [this](const QString& text) { mdi->showNotice(text); });
  });
}

void Application::connectProgress() {
  // Each answer goes with the instrument it was judged on.
  trainer.setAnswerObserver([this](const JudgedAnswer& judged) {
    progress.record(judged, platform.msSinceEpoch(), trainer.instrument().progressNumber());
  });
  trainer.setMemory([this](const std::function<void(const MemoryModel&)>& read) {
    return practiseWeakSpots && progress.readMemory(read);
  });
}

void Application::useInstrument(const Instrument& chosen) {
  instrument = chosen;
  trainer.setInstrument(instrument);
  // Every note its strings give on a 24-fret neck: the standard guitar's is
  // the listener's own default range.
  mdi->playListener()->setRange(
      NoteRange{instrument.lowestNote(),
                *std::max_element(instrument.open.begin(), instrument.open.end()) + kMaxFrets});
  // A MIDI guitar's per-string channels are the instrument's strings.
  mdi->playListener()->setStringCount(instrument.stringCount());
  const BoardGeometry board(instrument);
  // The client area is designed for the six-string board to the 12th fret;
  // a larger board gets the room it needs, and the designed size stays the least.
  if (!board.designed())
    mdi->growClientArea(board.windowWidth() + 195,
                        6300 + std::max(0.0, board.windowHeight() - 2205));
  // An open Progress window turns to the new instrument's board and answers.
  if (ProgressForm* shown = forms.loaded<ProgressForm>()) shown->refresh();
  if (forms.isLoaded<Form2>()) {
    // The board opens anew on the instrument, just where it stood.
    const bool shown = forms.loaded<Form2>()->Visible();
    forms.unload<Form2>();
    if (shown) forms.get<Form2>().setVisibleState(true);
  }
}

void Application::chooseInstrument(const Instrument& chosen) {
  // A file that cannot be written keeps the choice for this run.
  writeInstrument(settings, chosen);
  useInstrument(chosen);
}

void Application::useNoteNaming(NoteNaming naming) {
  noteNaming = naming;
  mdi->markNoteNaming(static_cast<int>(naming));
  trainerView.setNoteNaming(naming);
  if (Form1* staff = forms.loaded<Form1>()) staff->setNoteNaming(naming);
  if (Form2* board = forms.loaded<Form2>()) board->setNoteNaming(naming);
}

void Application::chooseNoteNaming(NoteNaming naming) {
  // A file that cannot be written keeps the choice for this run.
  writeNoteNaming(settings, naming);
  useNoteNaming(naming);
}

void Application::chooseLanguage(const QString& code) {
  settings.write(keys::Language, code);
  const QString next = fretlark::chooseLanguage(code, QLocale::system().uiLanguages());
  if (next == language) return;
  for (const ProgramLanguage& spoken : programLanguages())
    if (spoken.code == next)
      mdi->showNotice(
          QCoreApplication::translate("Application", "Fretlark speaks %1 from its next start.")
              .arg(spoken.name));
}

void Application::start() {
  showMainWindow();
  loadStaffWindow();
}

void Application::showMainWindow() {
  // Shown first, so that its outer size (frame included) is known when it centres.
  mdi->show();
  // The program takes the focus as it starts, so its first menu command does
  // not land on an inactive window (whose child windows would not come forward).
  mdi->activateWindow();
  mdi->centreOnScreen();
}

void Application::loadStaffWindow() {
  forms.get<Form1>();
}

}  // namespace fretlark
