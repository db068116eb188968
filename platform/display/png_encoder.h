// A picture of palette indices as a PNG file (colour type 3: a palette and indices packed at the
// fewest bits a pixel that hold them), compressed with zlib. A row that repeats the row above is
// filtered "Up", which makes it all zeros: an enlarged picture costs little more than its source.
#pragma once

#include <span>
#include <string>

#include "platform/display/palette.h"
#include "platform/graph/kernel_display.h"

namespace pc {

// `image`'s pixels must be indices into `palette`, which has 1 to 256 entries.
std::string EncodePng(const Framebuffer& image, std::span<const Rgb> palette);

}  // namespace pc
