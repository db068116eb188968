#include "tests/towerview/flash_rows.h"

#include <gtest/gtest.h>

#include <cstddef>

#include "platform/graph/graph.h"

namespace viewer_test {

std::vector<int> TimesInverted(const std::vector<pc::Framebuffer>& frames, const std::vector<std::uint8_t>& before) {
  const int width = graph::GetMaxX() + 1;
  const int height = graph::GetMaxY() + 1;
  std::vector<int> inverted_in(static_cast<std::size_t>(height), 0);
  for (const pc::Framebuffer& frame : frames) {
    if (frame.width != width || frame.height != height || frame.pixels.size() != before.size()) {
      ADD_FAILURE() << "a frame of " << frame.width << " x " << frame.height << " for a screen of " << width << " x "
                    << height;
      return inverted_in;
    }
    const int highest = frame.colours - 1;
    for (int y = 0; y < height; ++y) {
      bool inverted = true;
      bool unchanged = true;
      for (int x = 0; x < width; ++x) {
        const auto i = static_cast<std::size_t>(y * width + x);
        inverted = inverted && frame.pixels[i] == highest - before[i];
        unchanged = unchanged && frame.pixels[i] == before[i];
      }
      EXPECT_TRUE(inverted || unchanged) << "row " << y;
      inverted_in[static_cast<std::size_t>(y)] += inverted ? 1 : 0;
    }
  }
  return inverted_in;
}

}  // namespace viewer_test
