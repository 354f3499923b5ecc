/*
 * Switches sound in a fixed order: the port's sound flag, the menu marks, the setting when asked,
 * then the device opened or closed.
 */
#include "gui/app/sound_switch.h"

#include "core/settings/settings.h"
#include "gui/app/application.h"
#include "gui/app/main_window.h"

namespace fretlark {

void setSoundOn(Application& app, bool on, SoundSetting setting) {
  app.port.setSoundOn(on);
  app.mdi->markSound(on);
  // The stored value is inverted: 0 means sound on and 1 means off, matching start-up's read of
  // keys::Snd == 0.
  if (setting == SoundSetting::Write) app.settings.write(keys::Snd, on ? 0 : 1);
  if (on)
    app.port.openStoredDevice(app.settings);
  else
    app.port.close();
}

}  // namespace fretlark
