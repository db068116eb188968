// The colours a graphics mode shows its palette indices in.
#pragma once

#include <cstdint>
#include <span>

namespace pc {

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A mode's palette by its number of colours: the 16 colours of the EGA/VGA default palette for
// 16-colour modes (and their first entries for 4-colour modes), black and white for 2-colour ones.
std::span<const Rgb> ModePalette(int colours);

}  // namespace pc
