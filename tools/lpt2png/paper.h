// What a dump looks like on the printer's paper: a grid of dots, `width` across and 8 rows per
// band down (the last band's rows below the screen print as blank paper, as they did). Kept as
// the printer was sent it, a column byte for each 8 dots of a band, so that a dump takes no more
// memory than its bytes in the printer file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lpt2png {

// The dots' pitch on paper: ESC "L" prints 120 columns to the inch, and a band of 8 rows is
// followed by a line feed of 24/216 inch, so the rows stand 1/72 inch apart.
inline constexpr int DotsPerInchAcross = 120;
inline constexpr int DotsPerInchDown = 72;

struct Paper {
  int width = 0;
  int height = 0;                     // 8 rows for each band
  std::vector<std::uint8_t> columns;  // band by band from the top, `width` each; bit 7 the top row

  bool Dot(int x, int y) const {
    const std::size_t band = static_cast<std::size_t>(y / 8);
    return (columns[band * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] & (0x80 >> (y % 8))) != 0;
  }
};

}  // namespace lpt2png
