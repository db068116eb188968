// The graphics screen as the kernel holds it now: every pixel's colour, row by row from the top,
// as a display's frame holds them, so that a screen can be compared with another or with a frame.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/graph/graph.h"

namespace headless {

inline std::vector<std::uint8_t> ScreenPixels() {
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y <= graph::GetMaxY(); ++y)
    for (int x = 0; x <= graph::GetMaxX(); ++x) pixels.push_back(static_cast<std::uint8_t>(graph::GetPixel(x, y)));
  return pixels;
}

}  // namespace headless
