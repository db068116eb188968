// A picture of palette indices as a PNG file (colour type 3: a palette and indices packed at the
// fewest bits a pixel that hold them), compressed with zlib. A row that repeats the row above is
// filtered "Up", which makes it all zeros: an enlarged picture costs little more than its source.
// The enlarged rows are made and compressed one at a time, so only the compressed file is held.
#pragma once

#include <span>
#include <string>

#include "platform/display/palette.h"
#include "platform/graph/display.h"

namespace pc {

// `frame` with each pixel a `factor` x `factor` block. Its pixels must be indices into `palette`,
// which has 1 to 256 entries.
std::string EncodePng(const Framebuffer& frame, std::span<const Rgb> palette, int factor);

}  // namespace pc
