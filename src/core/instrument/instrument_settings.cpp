/*
 * Maps an Instrument to and from settings keys. The preset number, frets, hand and capo are always
 * stored; a string count and each open note are stored only for Custom. Reading falls back to the
 * standard instrument when the stored tuning is incomplete or the result fails valid().
 */
#include "core/instrument/instrument_settings.h"

#include "core/settings/settings.h"

namespace fretlark {

namespace {

Instrument storedTuning(const Settings& settings) {
  const int tuning = settings.read(keys::Tuning);
  // Any Tuning below 15, negative ones included, goes through fromPreset, which turns out-of-range
  // numbers into the standard tuning. Only 15 and above read an own tuning.
  if (tuning < kPresetCount) return Instrument::fromPreset(static_cast<Preset>(tuning));
  const auto strings = settings.stored(keys::Strings);
  if (!strings) return Instrument::standard();
  std::vector<int> open;
  for (int i = 0; i < *strings; ++i) {
    const auto note = settings.stored(keys::OpenString[i]);
    if (!note) return Instrument::standard();
    open.push_back(*note);
  }
  Instrument own = Instrument::custom(std::move(open));
  // An own tuning that is a preset's stays the player's own choice.
  own.preset = Preset::Custom;
  return own;
}

}  // namespace

Instrument readInstrument(const Settings& settings) {
  Instrument instrument = storedTuning(settings);
  instrument.frets = settings.read(keys::Frets);
  instrument.leftHanded = settings.read(keys::LeftHanded) == 1;
  instrument.capo = settings.read(keys::Capo);
  // One bad value drops the whole instrument: 30 frets turns even a valid own tuning back into the
  // standard guitar.
  return instrument.valid() ? instrument : Instrument::standard();
}

bool writeInstrument(Settings& settings, const Instrument& instrument) {
  std::vector<Settings::Entry> entries{
      {keys::Tuning, static_cast<std::int16_t>(instrument.preset)},
      {keys::Frets, static_cast<std::int16_t>(instrument.frets)},
      {keys::LeftHanded, static_cast<std::int16_t>(instrument.leftHanded ? 1 : 0)},
      {keys::Capo, static_cast<std::int16_t>(instrument.capo)},
  };
  if (instrument.preset == Preset::Custom) {
    entries.emplace_back(keys::Strings, static_cast<std::int16_t>(instrument.stringCount()));
    for (int i = 0; i < instrument.stringCount(); ++i)
      entries.emplace_back(keys::OpenString[i], static_cast<std::int16_t>(instrument.open[i]));
  }
  return settings.write(entries);
}

}  // namespace fretlark
