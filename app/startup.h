#pragma once

namespace fretlark {

class App;
class Form1;

// The staff window's load is the program's start-up: paths, the settings,
// the MIDI port and instrument, the uncover tables and a first, silent note.
void StaffWindowLoad(App& app, Form1& staff);
// The staff window's start-up place, centred by the main window's outer size
// and never above the client area's top. Run again when the main window's
// frame becomes known (a window manager frames it after it is shown), as long
// as the fretboard has not moved the staff window.
void PlaceStaffWindow(App& app);
// The staff window's unload: the port closes, the windows it owns go.
void StaffWindowUnload(App& app);
// Esc in the staff window: close it and the fretboard and end at once.
[[noreturn]] void EndWithEscape(App& app);
// The staff window was minimised: close the fretboard, About and sound settings.
void StaffWindowMinimised(App& app);
// Closing the main window: every child window goes, then the main window's own steps.
void ShutDown(App& app);

}  // namespace fretlark
