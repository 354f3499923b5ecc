#pragma once

namespace fretlark {

class Application;
class Form1;

// The staff window's load is the program's start-up: paths, the settings,
// the MIDI port and instrument, the uncover tables and a first, silent note.
void loadStaffWindowParts(Application& app, Form1& staff);
// The staff window's start-up place, centred by the main window's outer size
// and never above or left of the client area, and the fretboard's place below
// it. Run again whenever that size changes: a window manager framing the main
// window after it is shown, a maximise, a restore, any resize.
void placeChildWindows(Application& app);
// The staff window's unload: the port closes, the windows it owns go.
void unloadStaffWindow(Application& app);
// Esc in the staff window: close it and the fretboard and end at once.
void endWithEscape(Application& app);
// The staff window was minimised: close the fretboard, About and sound settings.
void staffWindowMinimised(Application& app);
// Closing the main window: every child window goes, then the main window's own steps.
void shutDown(Application& app);

}  // namespace fretlark
