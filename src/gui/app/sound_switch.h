#pragma once

namespace fretlark {

class Application;

// Whether turning sound on or off writes the choice to the settings: the
// Sound menu's On and Off do; start-up, which read it there, keeps the file
// as it is.
enum class SoundSetting { Write, Keep };

// Turns sound on or off everywhere it shows: the port's sound, the Sound
// menu's On and Off marks and its All Notes Off item, the setting, and the
// device (the stored one opened, or the open one closed). The device comes
// last, so a box it raises (a port that failed to open) finds the rest
// already switched, and a choice made while that box is open is the one that stays.
void setSoundOn(Application& app, bool on, SoundSetting setting = SoundSetting::Write);

}  // namespace fretlark
