// Sixel graphics, the DEC terminals' bitmap format: an image of palette indices becomes one
// device control string that the terminal draws at its cursor.
#pragma once

#include <span>

#include "platform/display/image_bytes.h"
#include "platform/display/palette.h"
#include "platform/graph/display.h"

namespace pc::sixel {

// The frame, each pixel a `factor` x `factor` block, run-length coded: square pixels of the
// enlarged size and the palette as its colour registers, indices mapped to registers as they are
// (no dithering). Every pixel is painted, so nothing behind the image shows through. The pixels
// must be palette indices. The bytes go to `write` a band at a time.
void Encode(const Framebuffer& frame, std::span<const Rgb> palette, int factor, const ImageBytes& write);

}  // namespace pc::sixel
