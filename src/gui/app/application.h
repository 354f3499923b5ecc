#pragma once

#include <QString>
#include <memory>

#include "core/instrument/instrument.h"
#include "core/instrument/note_naming.h"
#include "core/platform/platform.h"
#include "core/progress/progress_keeper.h"
#include "core/settings/settings.h"
#include "core/sound/midi_port.h"
#include "core/trainer/trainer.h"
#include "gui/app/main_window.h"
#include "gui/app/played_answers.h"
#include "gui/app/sound_warmup.h"
#include "gui/app/windows_trainer_view.h"
#include "gui/windowing/forms.h"
#include "gui/windows/fretboard/display_commands.h"

namespace fretlark {

class MidiBackend;

// The composition root: the one place that knows every part. It makes the
// settings, the MIDI port, the trainer, the window layer and the windows, and
// hands each only what it needs; the platform and the MIDI backend come from
// outside (the real ones from main, scripted ones from the tests).
class Application {
 public:
  // `appPath` is the program directory; empty means the executable's folder.
  Application(Platform& platform, MidiBackend& midi, const QString& appPath = {});
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  void start();
  // The two halves of start(): the main window loads (centred) and shows, then
  // the staff window loads, which is the program's start-up.
  void showMainWindow();
  void loadStaffWindow();
  MDIForm1& mainWindow() { return *mdi; }
  // Puts the instrument to use: the studies' positions, the listener's range,
  // a main window large enough for its board. The board, when open, opens
  // anew on it.
  void useInstrument(const Instrument& chosen);
  // Options > Instrument's OK: kept in the settings file, then put to use.
  void chooseInstrument(const Instrument& chosen);
  // Puts the note naming to use: the menu's mark, the staff window's buttons
  // and letter. Answers are judged by pitch whatever the naming.
  void useNoteNaming(NoteNaming naming);
  // Options > Note Names: kept in the settings file, then put to use.
  void chooseNoteNaming(NoteNaming naming);
  // Options > Language's OK: kept (empty: the desktop's); the program speaks
  // it from its next start, which a notice says when it is another language.
  void chooseLanguage(const QString& code);

  Platform& platform;
  MidiBackend& midi;
  // The program directory: the settings file lies there unless one is named,
  // and so does the instrument list. Start-up fills it in when empty.
  QString appPath;
  // The settings file; start-up names it beside the program when nothing has.
  Settings settings;
  // The language the program speaks (a code of programLanguages()): the note
  // names follow it unless the player chose theirs.
  QString language = QStringLiteral("en");
  // How notes are named to the player; start-up reads it.
  NoteNaming noteNaming = NoteNaming::English;
  // The trainer's note player too.
  MidiPort port;
  // Every judged answer goes into it; the Progress window shows it.
  ProgressKeeper progress;
  // Options -> Practise by Memory: the staff and guess studies ask next what
  // the player is most likely to have forgotten (saved under the WeakSpots
  // key, the item's name before).
  bool practiseWeakSpots = false;
  // The instrument in use; the trainer, the board and the listener follow it.
  Instrument instrument;
  Forms forms;
  std::unique_ptr<MDIForm1> mdi;
  // The trainer's notes go out through the port, and the listener hears of them.
  ListenedNotePlayer notePlayer;
  WindowsTrainerView trainerView;
  Trainer trainer;
  FretboardDisplay fretboardDisplay;

 private:
  void registerWindows();
  void connectProgress();

  SoundWarmUp warmUp_;
};

}  // namespace fretlark
