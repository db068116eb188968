// The size a picture is shown at in the terminal, for the room it has there (its text area, in
// pixels, within what the terminal takes):
//  - the largest whole factor (1, 2, 3, ...) at which the frame fits, each source pixel a uniform
//    block, so the picture is as sharp as the mode drew it; under a ceiling, whatever room a
//    terminal tells of;
//  - when even 1 x does not fit, shrunk to the largest size of its shape that does, each pixel the
//    area-weighted average of the source pixels it covers, so that thin lines and small letters
//    stay readable as shades rather than falling between pixels: a picture of its own, as indices
//    into the mode's palette and the shades it adds.
#pragma once

#include <span>
#include <vector>

#include "platform/display/frame_scaling.h"
#include "platform/display/palette.h"
#include "platform/graph/display.h"

namespace pc {

struct TerminalPicture {
  Framebuffer frame;  // indices into `colours`; frame.colours is their count
  std::vector<Rgb> colours;
};

// Registers a terminal's picture may use: what sixel terminals commonly offer.
inline constexpr int MostPictureColours = 256;

// The ceiling. 8 x is what the largest screens made (8K, 7680 x 4320) give the 640 x 480 picture
// above the last row; 8192 pixels is as much as terminals that draw with the GPU commonly take as
// one image. A terminal may tell of a text area of 65535 x 65535 pixels: at 102 x the picture
// would take gigabytes however it is made, and minutes to send.
inline constexpr int LargestFactor = 8;
inline constexpr int LargestPictureSide = 8192;

// The largest whole factor, within the ceiling, at which `frame` fits `room`; 0 when even 1 x
// does not.
int WholeFactor(PixelSize frame, PixelSize room);

// How `frame` is shown in `room`: enlarged by `factor` (1 also when the room is empty: a
// terminal that tells no pixels gets the frame as it is), or, with factor 0, shrunk to `size`.
struct PictureFit {
  int factor = 1;
  PixelSize size;
};
PictureFit FitForRoom(PixelSize frame, PixelSize room);

// The frame at a smaller `size`, each pixel the area-weighted average of what it covers, in the
// palette's colours and at most MostPictureColours - palette.size() shades chosen among the averages.
TerminalPicture ShrinkWithShades(const Framebuffer& frame, std::span<const Rgb> palette, PixelSize size);

}  // namespace pc
