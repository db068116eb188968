// Sixel graphics, the DEC terminals' bitmap format: an image of palette indices becomes one
// device control string that the terminal draws at its cursor.
#pragma once

#include <span>
#include <string>

#include "platform/display/palette.h"
#include "platform/graph/kernel_display.h"

namespace pc::sixel {

// The whole image, run-length coded: square pixels of the image's size and the palette as its
// colour registers, indices mapped to registers as they are (no dithering). Every pixel is
// painted, so nothing behind the image shows through. The pixels must be palette indices.
std::string Encode(const Framebuffer& image, std::span<const Rgb> palette);

}  // namespace pc::sixel
