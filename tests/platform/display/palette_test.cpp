#include "platform/display/palette.h"

#include <gtest/gtest.h>

namespace {

TEST(Palette, SixteenColoursAreThePcsRgbiColours) {
  const auto palette = pc::ModePalette(16);
  ASSERT_EQ(palette.size(), 16U);
  EXPECT_EQ(palette[0], (pc::Rgb{0, 0, 0}));
  EXPECT_EQ(palette[15], (pc::Rgb{0xFF, 0xFF, 0xFF}));
  // The low-intensity colours' channels are off or two thirds on; brown's green is one third.
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    const pc::Rgb& colour = palette[static_cast<std::size_t>(i)];
    EXPECT_EQ(colour.red, i & 4 ? 0xAA : 0);
    EXPECT_EQ(colour.green, i == 6 ? 0x55 : i & 2 ? 0xAA : 0);
    EXPECT_EQ(colour.blue, i & 1 ? 0xAA : 0);
  }
  // The intensity bit adds a third to every channel of the low colour (of dark yellow for brown).
  for (int i = 8; i < 16; ++i) {
    SCOPED_TRACE(i);
    const pc::Rgb& bright = palette[static_cast<std::size_t>(i)];
    const int low = i - 8;
    EXPECT_EQ(bright.red, (low & 4 ? 0xAA : 0) + 0x55);
    EXPECT_EQ(bright.green, (low & 2 ? 0xAA : 0) + 0x55);
    EXPECT_EQ(bright.blue, (low & 1 ? 0xAA : 0) + 0x55);
  }
}

TEST(Palette, MonochromeModesAreBlackAndWhite) {
  const auto palette = pc::ModePalette(2);
  ASSERT_EQ(palette.size(), 2U);
  EXPECT_EQ(palette[0], (pc::Rgb{0, 0, 0}));
  EXPECT_EQ(palette[1], (pc::Rgb{0xFF, 0xFF, 0xFF}));
}

TEST(Palette, FourColourModesTakeTheFirstFour) {
  const auto four = pc::ModePalette(4);
  const auto sixteen = pc::ModePalette(16);
  ASSERT_EQ(four.size(), 4U);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(four[i], sixteen[i]);
}

}  // namespace
