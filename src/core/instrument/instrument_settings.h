#pragma once

#include "core/instrument/instrument.h"

namespace fretlark {

class Settings;

// The instrument kept in the settings file. A missing or unusable key means
// the standard guitar's value for it; an own tuning with any string missing
// or out of range means the standard tuning, whole.
Instrument readInstrument(const Settings& settings);
// Keeps the instrument; the open notes only for an own tuning, so a preset's
// tuning always comes from the program. Returns whether the file was written.
bool writeInstrument(Settings& settings, const Instrument& instrument);

}  // namespace fretlark
