#pragma once

namespace fretlark {

class App;

// Channel commands. Note commands send only while sound is on; the others always.
void NoteOn(App& app, int channel, int note, int velocity);
void NoteOff(App& app, int channel, int note);
void ControlChange(App& app, int channel, int controller, int value);
// Bank select (controller 0), then the program change.
void ProgramChange(App& app, int channel, int bank, int program);
// All sound off (120) and all notes off (123) on every channel, channel 0 first.
void AllNotesOff(App& app);

// Opens the stored device and selects the stored instrument (start-up and Sound On).
void OpenStoredDevice(App& app);

}  // namespace fretlark
