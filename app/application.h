#pragma once

#include <memory>

#include "app/app.h"
#include "app/mdi_form.h"
#include "app/sound_warmup.h"

namespace fretlark {

// Builds the program: the shared context, the main window, and then the staff
// window, whose load is the start-up.
class Application {
 public:
  // `appPath` is the program directory; empty means the executable's folder.
  Application(Platform& platform, MidiBackend& midi, const QString& appPath = {});
  ~Application();

  void start();
  // The two halves of start(): the main window loads (centred) and shows, then
  // the staff window loads, which is the program's start-up.
  void showMainWindow();
  void loadStaffWindow();
  App& app() { return app_; }
  MDIForm1& mainWindow() { return *mdi_; }

 private:
  App app_;
  std::unique_ptr<MDIForm1> mdi_;
  SoundWarmUp warmUp_{app_};
};

}  // namespace fretlark
