// Comparing pictures as a person sees them, level by level.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/rgb_image.h"

namespace test_support {

// Whether two pictures are the same size and no level of a pixel differs by more than `tolerance`
// (a sixel terminal is given levels in percent: 0xAA is 67 %, 171).
inline ::testing::AssertionResult Alike(const RgbImage& seen, const RgbImage& expected, int tolerance) {
  if (seen.width != expected.width || seen.height != expected.height)
    return ::testing::AssertionFailure() << "the picture is " << seen.width << " x " << seen.height << ", not "
                                         << expected.width << " x " << expected.height;
  long unlike = 0;
  std::string first;
  for (std::size_t i = 0; i < seen.rgb.size(); ++i) {
    if (std::abs(seen.rgb[i] - expected.rgb[i]) <= tolerance) continue;
    if (unlike++ == 0) {
      const std::size_t pixel = i / 3;
      first = "first at " + std::to_string(pixel % static_cast<std::size_t>(seen.width)) + "," +
              std::to_string(pixel / static_cast<std::size_t>(seen.width));
    }
  }
  if (unlike == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << unlike << " levels differ by more than " << tolerance << ", " << first;
}

}  // namespace test_support
