// PNG files read back as 8-bit grey, for the tests that check what lpt2png printed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

struct GreyImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // row by row from the top

  std::uint8_t At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  }
};

// Reads any PNG file as 8-bit grey; std::runtime_error with a message that names the file when it
// cannot.
GreyImage ReadGreyPng(const std::string& path);

}  // namespace test_support
