#pragma once

#include <QString>

namespace fretlark {

// The program's one reverse-DNS name: its desktop entry, its AppStream
// metadata and its icon are all named after it.
inline const QString kApplicationId = QStringLiteral("org.fretlark.Fretlark");

// Tells the desktop which entry the windows belong to and gives them the
// program's icon (built into the program, so it shows from the build tree too).
void setDesktopIdentity();

// The sound server's mixer lists the built-in synthesizer's stream under the
// program's name and desktop entry, not the synthesizer library's: the
// PulseAudio client library (PipeWire's too) takes them from the
// environment. Settings the user made there already are kept.
void nameSoundStreams();

}  // namespace fretlark
