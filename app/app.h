#pragma once

#include "app/study_state.h"
#include "app/windows_trainer_view.h"
#include "platform/forms.h"
#include "platform/platform.h"
#include "settings/settings.h"
#include "sound/midi_port.h"
#include "trainer/trainer.h"

namespace fretlark {

class MDIForm1;

// The application context every window and module is handed: the shared
// record, the settings, the surroundings, the MIDI port, the child windows and
// the trainer that runs the studies over them.
class App {
 public:
  // The port's failures come up in a message box, its fallback notice in the
  // main window.
  App(Platform& platform, MidiBackend& midi);
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  StudyState st;
  // The settings file; start-up names it beside the program when nothing has.
  Settings settings;
  Platform& platform;
  MidiPort port;
  Forms forms;
  MDIForm1* mdi = nullptr;
  WindowsTrainerView trainerView;
  Trainer trainer;
};

}  // namespace fretlark
