// A picture as a person sees it, in 8-bit levels: what the tests' graphics decoders give.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace test_support {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // row-major, three bytes a pixel
  struct Pixel {
    int red, green, blue;
    friend bool operator==(const Pixel&, const Pixel&) = default;
  };
  Pixel At(int x, int y) const {
    const std::size_t i =
        3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x));
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

}  // namespace test_support
