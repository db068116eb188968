// A text screen as a picture, for the README: each cell drawn in the PC's own text colours, with
// the graphics kernel's 8 x 8 font doubled in height (8 x 16 cells, as an 80 x 25 colour screen
// of 640 x 400 pixels looked) and the frames' line characters drawn as lines that join from cell
// to cell.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/palette.h"

namespace picture_makers {

inline constexpr int CellWidth = 8;
inline constexpr int CellHeight = 16;

// One cell as the screen shows it: a code page 437 code and a PC attribute.
struct TextCell {
  int code = ' ';
  int attribute = 0x07;
};

// `columns` x `rows` cells, row by row from the top.
struct TextPicture {
  int columns = 0;
  int rows = 0;
  std::vector<TextCell> cells;
};

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> samples;  // red, green, blue per pixel, row by row from the top

  pc::Rgb At(int x, int y) const {
    const std::size_t at =
        3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x));
    return {samples[at], samples[at + 1], samples[at + 2]};
  }
};

// Colours come from the 16-colour graphics palette, which are the PC's text colours too.
// Throws std::invalid_argument for a cell whose code has no drawing here (the screens use
// printable ASCII, the single-line frame characters and the sun, code 15) or whose attribute is
// not a PC attribute. Blinking cells are drawn in their visible phase.
RgbImage DrawTextPicture(const TextPicture& picture);

// Both throw std::runtime_error naming the file.
void WritePng(const std::string& path, const RgbImage& image);
RgbImage ReadPng(const std::string& path);

}  // namespace picture_makers
