// What a dump looks like on the printer's paper: a grid of dots, `width` across and 8 rows per
// band down (the last band's rows below the screen print as blank paper, as they did).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace printout {

struct Paper {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> dots;  // row by row from the top; 1 is a dot, 0 blank paper

  bool Dot(int x, int y) const {
    return dots[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                static_cast<std::size_t>(x)] != 0;
  }
};

}  // namespace printout
