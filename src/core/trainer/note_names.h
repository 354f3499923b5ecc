#pragma once

#include <QString>
#include <optional>

namespace fretlark {

// The pitch class (0 C .. 11 B) a note name stands for: a letter A..G,
// optionally followed by one sharp or flat, written "#"/"b" or "♯"/"♭".
// Nothing for any other text.
std::optional<int> pitchClassOfName(const QString& name);

}  // namespace fretlark
