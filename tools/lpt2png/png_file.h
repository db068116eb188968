// PNG files of printed paper: written by the tool, read back by whoever checks what was printed.
// Both directions throw std::runtime_error with a message that names the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/lpt2png/paper.h"

namespace lpt2png {

inline constexpr std::uint8_t Ink = 0;      // a dot
inline constexpr std::uint8_t Blank = 255;  // white paper

// Writes `paper` as an 8-bit grey image: dots in Ink on Blank paper, each pixel the size of a
// dot (pHYs: 4724 x 2835 pixels per metre, 120 x 72 to the inch). A file that could not be
// written whole is removed. std::bad_alloc when libpng finds no memory to start.
void WritePaperPng(const std::string& path, const Paper& paper);

struct GreyImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // row by row from the top

  std::uint8_t At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
};

// Reads any PNG file as 8-bit grey.
GreyImage ReadGreyPng(const std::string& path);

}  // namespace lpt2png
