#pragma once

#include <compare>
#include <cstdint>
#include <functional>

namespace fretlark {

// One thing the player learns and the memory keeps a state for. The memory
// never looks inside a key; the makers below give each kind of item its own
// range, so an instrument added later brings its positions without clashing.
struct ItemKey {
  std::uint64_t value = 0;
  friend auto operator<=>(const ItemKey&, const ItemKey&) = default;
};

// A written note on the staff, by its staff entry (1 .. 21 on the treble staff).
constexpr ItemKey staffNoteItem(int entry) {
  return {(std::uint64_t{1} << 56) | static_cast<std::uint32_t>(entry)};
}

// A position on an instrument's board: the instrument's number (0 the guitar
// in standard tuning), the string (0 the highest) and the fret (0 open).
constexpr ItemKey positionItem(int instrument, int string, int fret) {
  return {(std::uint64_t{2} << 56) | (std::uint64_t{static_cast<std::uint16_t>(instrument)} << 32) |
          (std::uint64_t{static_cast<std::uint16_t>(string)} << 16) |
          std::uint64_t{static_cast<std::uint16_t>(fret)}};
}

}  // namespace fretlark

template <>
struct std::hash<fretlark::ItemKey> {
  std::size_t operator()(const fretlark::ItemKey& k) const noexcept {
    return std::hash<std::uint64_t>{}(k.value);
  }
};
