#pragma once

namespace fretlark {

struct MidiPortState;
class Settings;

// Channel commands. Note commands send only while sound is on; the others always.
void NoteOn(MidiPortState& port, int channel, int note, int velocity);
void NoteOff(MidiPortState& port, int channel, int note);
void ControlChange(MidiPortState& port, int channel, int controller, int value);
// Bank select (controller 0), then the program change.
void ProgramChange(MidiPortState& port, int channel, int bank, int program);
// All sound off (120) and all notes off (123) on every channel, channel 0 first.
void AllNotesOff(MidiPortState& port);

// Opens the stored device and selects the stored instrument (start-up and Sound On).
void OpenStoredDevice(MidiPortState& port, const Settings& settings);

}  // namespace fretlark
