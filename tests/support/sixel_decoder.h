// A sixel decoder for tests, written apart from the encoder: it reads a device control string the
// way a terminal draws it, so a test can compare what would be seen with the frame it came from.
#pragma once

#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "tests/support/rgb_image.h"

namespace sixel_test {

// A colour register as defined: RGB levels in percent.
struct Register {
  int red = 0, green = 0, blue = 0;
  friend bool operator==(const Register&, const Register&) = default;
};

struct SixelImage {
  int width = 0;  // from the raster attributes, or the painted extent when larger
  int height = 0;
  std::vector<int> pixels;  // row-major register numbers; -1 where nothing was painted
  std::map<int, Register> registers;
  bool painted_outside = false;  // painted past the size the raster attributes declared
  int At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// The device control strings of sixel images in a stream of terminal output, in order.
std::vector<std::string_view> FindSixelImages(std::string_view output);
// Decodes one (ESC P ... q ... ESC \); nullopt when it is not a well-formed sixel string.
std::optional<SixelImage> DecodeSixel(std::string_view image);
// The image as the terminal shows it, each register's percentages as 8-bit levels; what is not
// painted shows black.
test_support::RgbImage InLevels(const SixelImage& image);

}  // namespace sixel_test
