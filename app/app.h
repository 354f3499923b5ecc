#pragma once

#include <vector>

#include "app/app_note_player.h"
#include "app/study_state.h"
#include "app/windows_trainer_view.h"
#include "platform/forms.h"
#include "platform/platform.h"
#include "settings/settings.h"
#include "trainer/trainer.h"

namespace fretlark {

class MidiBackend;
class MDIForm1;

// State of the one MIDI output port that is not in the shared record.
struct MidiPortState {
  std::uint32_t nextHandle = 0;
  // A closed or vanished port fails every send; the first failure is shown,
  // the rest stay quiet until the next open is attempted.
  bool sendFailureShown = false;
  // Notes sent on and not yet off on the open port (channel << 8 | note): a
  // port closed in the middle of a note gets its note-off first, so an
  // external synthesizer is never left with a hung note.
  std::vector<std::uint16_t> sounding;
  // The Devices list position of a stored port that was not there when the
  // stored device was opened (0: none); the built-in synthesizer played instead.
  std::int16_t missingPosition = 0;
  // Its name as it was listed when chosen; empty when the file does not say.
  QString missingName;
  // Whether this run has told the user of such a fallback already.
  bool fallbackTold = false;
};

// The application context every window and module is handed: the shared
// record, the settings, the surroundings, the MIDI backend, the child windows
// and the trainer that runs the studies over them.
class App {
 public:
  App(Platform& platform, MidiBackend& midi)
      : platform(platform),
        midi(midi),
        forms(*this),
        notePlayer(*this),
        trainerView(*this),
        trainer(platform, notePlayer, trainerView) {}
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  StudyState st;
  // The settings file; start-up names it beside the program when nothing has.
  Settings settings;
  Platform& platform;
  MidiBackend& midi;
  MidiPortState port;
  Forms forms;
  MDIForm1* mdi = nullptr;
  AppNotePlayer notePlayer;
  WindowsTrainerView trainerView;
  Trainer trainer;
};

}  // namespace fretlark
