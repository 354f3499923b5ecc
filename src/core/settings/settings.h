#pragma once

#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace fretlark {

// A whole number kept in the settings file: its name, the value a first run
// (or an unusable value) gives, and the range its users accept.
struct NumberKey {
  const char* name;
  std::int16_t firstRun;
  int min;
  int max;
};

// A name kept in the settings file, which reads back exactly as written,
// whatever its length or characters (see Settings::read); a missing one
// reads as empty.
struct TextKey {
  const char* name;
};

// Every key the program keeps, in its section of Setup.ini. Names are matched
// without regard to case.
namespace keys {
inline constexpr NumberKey Snd{"Snd", 0, -32768, 32767};  // 0 is on, anything else off
// The position in the Devices list (0 is the built-in synthesizer); it alone
// decides which device opens.
inline constexpr NumberKey Device{"Device", 0, 0, 32767};
inline constexpr NumberKey Sound{"Sound", 24, 0, 127};  // nylon-string guitar
inline constexpr NumberKey Amount{"Amount", 0, 0, 3};
inline constexpr NumberKey MinSelect{"MinSelect", 0, 0, 3};
// 1: the staff and guess studies draw weak notes more often; 0 keeps the
// classic draw, where every note has the same chance.
inline constexpr NumberKey WeakSpots{"WeakSpots", 0, 0, 1};
// 1: Guess Notes asks each staff note on a named string, only that position
// right; 0 takes any position of the note's letter.
inline constexpr NumberKey ExactPosition{"ExactPosition", 0, 0, 1};
// The name of the device at Device's position when it was chosen, so that a
// port missing later can be named.
inline constexpr TextKey DeviceName{"DeviceName"};

// Playing to answer: 0 off, 1 a microphone or line input, 2 a MIDI source.
inline constexpr NumberKey ListenMode{"ListenMode", 0, 0, 2};
// The audio input and the MIDI source chosen, by the names their systems give
// them, every byte kept (the lists show them through visibleText);
// each is kept while the other mode is on.
inline constexpr TextKey ListenAudioDevice{"ListenAudioDevice"};
inline constexpr TextKey ListenMidiPort{"ListenMidiPort"};
// 1 (a loud instrument close by) to 10 (a quiet one far away).
inline constexpr NumberKey ListenSensitivity{"ListenSensitivity", 5, 1, 10};
// 1: a MIDI guitar sends each string on its own channel (1 high E .. 6 low E).
inline constexpr NumberKey ListenPerString{"ListenPerString", 0, 0, 1};

// The instrument. Tuning is a preset's number (0 the standard guitar, see
// core/instrument), or 15 for the player's own tuning, whose string count and
// open notes (MIDI, string 1 first) are Strings and String1 .. String8.
inline constexpr NumberKey Tuning{"Tuning", 0, 0, 15};
inline constexpr NumberKey Strings{"Strings", 6, 4, 8};
inline constexpr std::array<NumberKey, 8> OpenString = {
    NumberKey{"String1", 64, 12, 84}, NumberKey{"String2", 59, 12, 84},
    NumberKey{"String3", 55, 12, 84}, NumberKey{"String4", 50, 12, 84},
    NumberKey{"String5", 45, 12, 84}, NumberKey{"String6", 40, 12, 84},
    NumberKey{"String7", 35, 12, 84}, NumberKey{"String8", 30, 12, 84}};
inline constexpr NumberKey Frets{"Frets", 12, 12, 24};
inline constexpr NumberKey LeftHanded{"LeftHanded", 0, 0, 1};
inline constexpr NumberKey Capo{"Capo", 0, 0, 12};

// The language the program speaks, as a locale name ("de", "fr"); missing or
// empty means the desktop's.
inline constexpr TextKey Language{"Language"};
// How notes are named (core/instrument/note_naming.h): 0 English, 1 German,
// 2 and 3 fixed do; missing means the language's usual naming.
inline constexpr NumberKey NoteNames{"NoteNames", 0, 0, 3};

inline constexpr std::array<NumberKey, 24> Numbers = {Snd,
                                                      Device,
                                                      Sound,
                                                      Amount,
                                                      MinSelect,
                                                      WeakSpots,
                                                      ListenMode,
                                                      ListenSensitivity,
                                                      ListenPerString,
                                                      Tuning,
                                                      Strings,
                                                      OpenString[0],
                                                      OpenString[1],
                                                      OpenString[2],
                                                      OpenString[3],
                                                      OpenString[4],
                                                      OpenString[5],
                                                      OpenString[6],
                                                      OpenString[7],
                                                      Frets,
                                                      LeftHanded,
                                                      Capo,
                                                      ExactPosition,
                                                      NoteNames};
static_assert(std::ranges::all_of(Numbers, [](const NumberKey& key) { return key.name; }),
              "every number key is listed, none left empty");
}  // namespace keys

// The number key called `name` (any case); nothing for another name.
std::optional<NumberKey> findNumberKey(const QString& name);

// The program's settings file, read and written key by key. Every read goes
// to the file, so a value changed by another copy of the program or by hand
// is seen at its next use.
class Settings {
 public:
  explicit Settings(QString file = {}) : file_(std::move(file)) {}

  const QString& file() const { return file_; }
  void setFile(const QString& file) { file_ = file; }

  // The stored number, or the key's first-run value when it is missing, not a
  // number, or outside the key's range.
  std::int16_t read(const NumberKey& key) const;
  // The stored number only when the file holds a usable one.
  std::optional<std::int16_t> stored(const NumberKey& key) const;
  QString read(const TextKey& key) const;

  // One key and its value, for writing several keys at once.
  class Entry {
   public:
    Entry(const NumberKey& key, std::int16_t value);
    Entry(const TextKey& key, const QString& value);

   private:
    friend class Settings;
    const char* name_;
    QByteArray text_;
  };

  // Writes the values in one replacement of the file, which keeps every other
  // line it holds. Returns whether the file was written; when it was not, the
  // choice lasts for this run only.
  bool write(std::initializer_list<Entry> entries);
  bool write(const std::vector<Entry>& entries);
  bool write(const NumberKey& key, std::int16_t value) { return write({Entry(key, value)}); }
  bool write(const TextKey& key, const QString& value) { return write({Entry(key, value)}); }

 private:
  QString file_;
};

}  // namespace fretlark
