// A picture as the terminal is sent it: the frame at the size it is shown, as indices into colours
// of its own (the mode's palette, and the shades a shrunk picture adds to it), for a terminal's
// text area in pixels, in the shape the PC's monitor gave the frame (MonitorShape: 640 x 350 and
// 720 x 348 at 4:3, their rows repeated):
//  - at the largest whole factor (1, 2, 3, ...) at which the frame fits, each source pixel a
//    uniform block (of one of two heights, for tall pixels), so the picture is as sharp as the
//    mode drew it;
//  - when even 1 x does not fit, shrunk to the largest size of its shape that does, each pixel the
//    area-weighted average of the source pixels it covers, so that thin lines and small letters
//    stay readable as shades rather than falling between pixels.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/display/frame_scaling.h"
#include "platform/display/palette.h"
#include "platform/graph/kernel_display.h"

namespace pc {

struct TerminalPicture {
  Framebuffer frame;  // indices into `colours`; frame.colours is their count
  std::vector<Rgb> colours;
};

// Registers a terminal's picture may use: what sixel terminals commonly offer.
inline constexpr int MostPictureColours = 256;

// The largest whole factor at which `frame` fits `room`; 0 when even 1 x does not.
int WholeFactor(PixelSize frame, PixelSize room);

// `frame` in `palette`'s colours, sized for `room` (an empty room, of a terminal that tells no
// pixels, takes 1 x); nullopt when that is the frame as it is.
std::optional<TerminalPicture> ResizedForRoom(const Framebuffer& frame, std::span<const Rgb> palette, PixelSize room);

// The frame at a smaller `size`, each pixel the area-weighted average of what it covers, in the
// palette's colours and at most MostPictureColours - palette.size() shades chosen among the averages.
TerminalPicture ShrinkWithShades(const Framebuffer& frame, std::span<const Rgb> palette, PixelSize size);

}  // namespace pc
