#pragma once
namespace fretlark::artwork {
// Maps the old desktop font names used in the window designs ("MS Sans Serif", "MS Serif",
// "Times New Roman") to installed Debian fonts; call once after QApplication exists.
void installFontSubstitutions();
}  // namespace fretlark::artwork
