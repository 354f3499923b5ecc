#pragma once

namespace fretlark {

class Application;
class Form1;

// The staff window's load is the program's start-up: paths, the settings,
// the MIDI port and instrument, the uncover tables and a first, silent note.
void loadStaffWindowParts(Application& app, Form1& staff);
// The staff window's start-up place, centred by the main window's outer size
// and never above the client area's top. Run again when the main window's
// frame becomes known (a window manager frames it after it is shown), as long
// as the fretboard has not moved the staff window.
void placeStaffWindow(Application& app);
// The staff window's unload: the port closes, the windows it owns go.
void unloadStaffWindow(Application& app);
// Esc in the staff window: close it and the fretboard and end at once.
[[noreturn]] void endWithEscape(Application& app);
// The staff window was minimised: close the fretboard, About and sound settings.
void staffWindowMinimised(Application& app);
// Closing the main window: every child window goes, then the main window's own steps.
void shutDown(Application& app);

}  // namespace fretlark
