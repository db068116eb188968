// The kitty graphics protocol's commands for the one picture a program shows: application program
// commands ESC _ G keys ; payload ESC \, the keys comma-separated key=value pairs.
#pragma once

#include <span>
#include <string>

#include "platform/display/image_bytes.h"
#include "platform/display/palette.h"
#include "platform/graph/display.h"

namespace pc::kitty {

// The picture's image number, fixed: a new picture sent under it replaces the one shown.
inline constexpr int ImageId = 7318;
// The most base64 bytes one command may carry.
inline constexpr std::size_t ChunkBytes = 4096;

// Transmits the frame, each pixel a `factor` x `factor` block, as PNG and places it at the cursor
// without moving the cursor (C=1), in commands of at most ChunkBytes of payload, the first with
// the keys, each but the last marked m=1, each going to `write` as it is made. The terminal is
// asked to send no reply (q=2), which would only arrive among the keys.
void Place(const Framebuffer& frame, std::span<const Rgb> colours, int factor, const ImageBytes& write);

// Deletes the image and its data (a=d, d=I).
std::string Delete();

}  // namespace pc::kitty
