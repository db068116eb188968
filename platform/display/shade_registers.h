// Colour registers for the averaged colours of a shrunk picture. The mode's palette keeps its
// registers, so that a pixel covering one colour only shows it exactly; the other colours (the
// shades where colours meet) share the registers left, chosen by median cut: the set of colours
// is split, widest side first at the median of the pixels, until each register stands for a box
// of like colours, and shows their mean.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/display/palette.h"

namespace pc {

struct ShadedPixels {
  std::vector<Rgb> registers;        // the palette, then the shades
  std::vector<std::uint8_t> pixels;  // each pixel's register
};

// Registers for `pixels` (at most `most`, and at least the palette's); `most` at most 256.
ShadedPixels ChooseShadeRegisters(std::span<const Rgb> pixels, std::span<const Rgb> palette, int most);

}  // namespace pc
