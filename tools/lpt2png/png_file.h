// PNG files of printed paper, written by the tool. A failure throws std::runtime_error with a
// message that names the file.
#pragma once

#include <cstdint>
#include <string>

#include "tools/lpt2png/paper.h"

namespace lpt2png {

inline constexpr std::uint8_t Ink = 0;      // a dot
inline constexpr std::uint8_t Blank = 255;  // white paper

// Writes `paper` as an 8-bit grey image: dots in Ink on Blank paper, each pixel the size of a
// dot (pHYs: 4724 x 2835 pixels per metre, 120 x 72 to the inch). A file that could not be
// written whole is removed. std::bad_alloc when libpng finds no memory to start.
void WritePaperPng(const std::string& path, const Paper& paper);

}  // namespace lpt2png
