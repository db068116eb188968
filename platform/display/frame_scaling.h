// Frames for the user's screen: the room a picture fits in, enlarging by repeating pixels, the
// whole-factor size of a window, and telling whether a frame is already shown.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/graph/display.h"

namespace pc {

struct PixelSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

inline bool SameFrame(const Framebuffer& a, const Framebuffer& b) {
  return a.width == b.width && a.height == b.height && a.colours == b.colours && a.pixels == b.pixels;
}

// The largest size of the image's own shape within `room`; the image's size when it fits.
PixelSize FitWithin(PixelSize image, PixelSize room);

// The frame at `size` by repeating pixels (nearest neighbour, no blending: pixels stay crisp).
Framebuffer Stretch(const Framebuffer& frame, PixelSize size);

// The frame enlarged by a whole factor, each pixel a factor x factor block, read a row at a time:
// the encoders make the enlarged picture a band or a row at a time from the frame's own rows, so
// it is never held whole.
class Enlarged {
 public:
  Enlarged(const Framebuffer& frame, int factor) : frame_(frame), factor_(factor) {}
  int Width() const { return frame_.width * factor_; }
  int Height() const { return frame_.height * factor_; }
  // Row `y`'s Width() pixels: the frame's own row at 1 x, otherwise made in `scratch`.
  const std::uint8_t* Row(int y, std::vector<std::uint8_t>& scratch) const;

 private:
  const Framebuffer& frame_;
  int factor_;
};

// A window for the frame on a desktop: the largest whole factor that fits (at least 1). The
// 640 x 350 and 720 x 348 modes filled a PC's 4:3 monitor with pixels taller than wide, so they
// are drawn 4:3.
PixelSize WindowSize(PixelSize frame, PixelSize desktop);

}  // namespace pc
