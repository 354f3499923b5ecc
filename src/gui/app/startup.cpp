#include "gui/app/startup.h"

#include <QCoreApplication>
#include <QDir>
#include <algorithm>

#include "core/instrument/instrument_settings.h"
#include "core/platform/numbers.h"
#include "core/settings/settings.h"
#include "gui/app/application.h"
#include "gui/app/main_window.h"
#include "gui/app/played_answers.h"
#include "gui/app/sound_switch.h"
#include "gui/windows/about/about_window.h"
#include "gui/windows/fretboard/fretboard_window.h"
#include "gui/windows/score/score_window.h"
#include "gui/windows/sound_settings/sound_settings_window.h"
#include "gui/windows/staff/staff_window.h"
#include "gui/windows/stopwatch/stopwatch_window.h"

namespace fretlark {

namespace {

void placeStaffWindow(Application& app, Form1& staff) {
  const MDIForm1& mdi = *app.mdi;
  // Before a window manager has framed the main window its outer height is
  // only the menu bar and the client area, which puts the top above the client
  // area; the top stays inside it whatever the frame. A main window narrower
  // than the staff keeps its left edge in the client area too, where the
  // scroll bars reach the rest. The full height places it, also while the
  // fretboard has it shortened: the two then stand as they did at the start.
  const double top = (mdi.Height() - Form1::kFullHeight - 2370) / 2;
  staff.moveTo(std::max(0.0, (mdi.Width() - staff.Width() - 170) / 2), std::max(0.0, top));
}

}  // namespace

void placeChildWindows(Application& app) {
  Form1* staff = app.forms.loaded<Form1>();
  if (!staff) return;
  placeStaffWindow(app, *staff);
  if (Form2* board = app.forms.loaded<Form2>()) board->placeBelowStaff(*staff);
}

void loadStaffWindowParts(Application& app, Form1& staff) {
  app.trainer.beginStartUp();
  if (app.appPath.isEmpty()) app.appPath = QCoreApplication::applicationDirPath();
  // The program names its settings file before it starts (see main); a
  // program without one keeps it in its own folder.
  if (app.settings.file().isEmpty())
    app.settings.setFile(app.appPath + QStringLiteral("/Setup.ini"));
  // Key preview: the window filters its buttons' keys (see Form1).
  app.trainerView.hideLedgerLines();

  placeStaffWindow(app, staff);

  setSoundOn(app, app.settings.read(keys::Snd) == 0, SoundSetting::Keep);

  app.practiseWeakSpots = app.settings.read(keys::WeakSpots) == 1;
  app.mdi->weakSpotsAction()->setChecked(app.practiseWeakSpots);
  if (app.practiseWeakSpots) app.progress.prepareMemory();
  app.useInstrument(readInstrument(app.settings));
  const bool exact = app.settings.read(keys::ExactPosition) == 1;
  app.mdi->exactPositionAction()->setChecked(exact);
  app.trainer.setExactPosition(exact);
  app.useNoteNaming(readNoteNaming(app.settings, app.language));

  app.trainer.newStaffNote();  // silent: start-up is not done yet
  app.trainer.finishStartUp();
  startStoredListening(app);
}

void unloadStaffWindow(Application& app) {
  app.port.close();
  app.forms.unload<Form2>();
  app.forms.unload<SoundSettingsWindow>();
  app.forms.unload<Form3>();
}

void endWithEscape(Application& app) {
  app.forms.setShuttingDown(true);
  app.forms.unload<Form1>();
  app.forms.unload<Form2>();
  // The program ends at once: the last answers go to disk first, and the
  // file is closed so that it alone holds them.
  app.progress.close();
  app.platform.endProgram(0);
}

void staffWindowMinimised(Application& app) {
  app.forms.unload<Form2>();
  app.forms.unload<Form3>();
  app.forms.unload<SoundSettingsWindow>();
}

void shutDown(Application& app) {
  app.forms.setShuttingDown(true);
  // Every child window first; the staff window's unload closes the port.
  app.forms.unload<Form1>();
  app.forms.unloadAll();
  // Then the main window's own steps.
  app.port.close();
  app.forms.unload<Form1>();
  app.forms.unload<Form2>();
  app.forms.unload<SoundSettingsWindow>();
  app.forms.unload<Form3>();
  app.forms.unload<Form5>();
  // The program ends at once after this: the file is closed so that it alone
  // holds every answer.
  app.progress.close();
}

}  // namespace fretlark
