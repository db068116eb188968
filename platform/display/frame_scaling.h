// Frames for the user's screen: the shape the PC's monitor gave a frame, the room a picture fits
// in, enlarging by repeating pixels, the whole-factor size of a window, and telling whether a
// frame is already shown.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/graph/kernel_display.h"

namespace pc {

struct PixelSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

inline bool SameFrame(const Framebuffer& a, const Framebuffer& b) {
  return a.width == b.width && a.height == b.height && a.colours == b.colours && a.pixels == b.pixels;
}

// The size a frame is shown at, before any enlarging: the shape the PC's monitor gave it. The
// monitor was 4:3 and every mode filled it; 640 x 350 (EGA) and 720 x 348 (Hercules) did so with
// pixels taller than wide, so they are shown 4:3, as 640 x 480 and 720 x 540, by repeating rows
// (Stretch) in the even pattern that keeps every row: at 1 x each row is 1 or 2 pixels high (130
// of EGA's 350 rows doubled, 192 of Hercules' 348), at a whole factor k the columns k pixels wide
// and the rows the two heights nearest k x 480 / 350 (or 540 / 348): never dropped, never blended.
// Whole factors across and down would give every row one height, but come near 4:3 only at sizes
// few screens hold (EGA 3 and 4: 1920 x 1400, Hercules 2 and 3: 1440 x 1044, both still 3 % off
// 4:3), and not at all at 1 x: so the shape is kept exact instead.
// Other modes are shown pixel for pixel: 640 x 480 is 4:3 already, and the viewer takes no other.
PixelSize MonitorShape(PixelSize frame);

// The largest size of the image's own shape within `room`; the image's size when it fits.
PixelSize FitWithin(PixelSize image, PixelSize room);

// The frame at `size` by repeating pixels (nearest neighbour, no blending: pixels stay crisp).
Framebuffer Stretch(const Framebuffer& frame, PixelSize size);

// The frame enlarged to `size` by repeating pixels, read a row at a time: the frame Stretch makes
// at that size (at a whole factor each pixel a factor x factor block; in a monitor's shape of tall
// pixels, rows repeated in MonitorShape's even pattern). The encoders make the enlarged picture a
// band or a row at a time from the frame's own rows, so it is never held whole.
class Enlarged {
 public:
  Enlarged(const Framebuffer& frame, PixelSize size);
  int Width() const { return size_.width; }
  int Height() const { return size_.height; }
  // Row `y`'s Width() pixels: the frame's own row where the width is the frame's, otherwise made
  // in `scratch`.
  const std::uint8_t* Row(int y, std::vector<std::uint8_t>& scratch) const;

 private:
  const Framebuffer& frame_;
  PixelSize size_;
  std::vector<int> columns_;  // the frame's column each of the Width() columns repeats
};

// A window for the frame on a desktop: its monitor shape at the largest whole factor that fits
// (at least 1).
PixelSize WindowSize(PixelSize frame, PixelSize desktop);

}  // namespace pc
