#include "platform/display/shade_registers.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace {

using pc::Rgb;

const std::vector<Rgb> Palette = {{0, 0, 0}, {255, 255, 255}, {255, 85, 85}};

TEST(ShadeRegisters, FewColoursEachGetARegisterOfTheirOwnAfterThePalette) {
  const std::vector<Rgb> pixels = {{0, 0, 0},    {85, 85, 85},    {255, 85, 85},
                                   {85, 85, 85}, {170, 170, 170}, {255, 255, 255}};
  const pc::ShadedPixels shaded = pc::ChooseShadeRegisters(pixels, Palette, 256);
  ASSERT_EQ(shaded.registers.size(), 5U);
  EXPECT_TRUE(std::equal(Palette.begin(), Palette.end(), shaded.registers.begin()));
  ASSERT_EQ(shaded.pixels.size(), pixels.size());
  EXPECT_EQ(shaded.pixels[0], 0);
  EXPECT_EQ(shaded.pixels[2], 2);
  EXPECT_EQ(shaded.pixels[5], 1);
  for (std::size_t i = 0; i < pixels.size(); ++i) EXPECT_EQ(shaded.registers[shaded.pixels[i]], pixels[i]) << i;
}

TEST(ShadeRegisters, ManyColoursShareTheRegistersLeftAndStayNearTheirOwn) {
  // Greys and reds of every level: 510 shades for 29 registers left after the palette.
  std::vector<Rgb> pixels;
  for (int level = 0; level < 256; ++level) {
    pixels.push_back(
        {static_cast<std::uint8_t>(level), static_cast<std::uint8_t>(level), static_cast<std::uint8_t>(level)});
    pixels.push_back({255, static_cast<std::uint8_t>(level / 3), static_cast<std::uint8_t>(level / 3)});
  }
  const pc::ShadedPixels shaded = pc::ChooseShadeRegisters(pixels, Palette, 32);
  EXPECT_EQ(shaded.registers.size(), 32U);
  EXPECT_TRUE(std::equal(Palette.begin(), Palette.end(), shaded.registers.begin()));
  int most = 0;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const Rgb shown = shaded.registers[shaded.pixels[i]];
    for (const int d : {shown.red - pixels[i].red, shown.green - pixels[i].green, shown.blue - pixels[i].blue})
      most = std::max(most, std::abs(d));
  }
  // 256 greys in some 20 boxes are some 13 levels apart: half that from their mean at most.
  EXPECT_LE(most, 12);
  std::set<int> used(shaded.pixels.begin(), shaded.pixels.end());
  EXPECT_GE(used.size(), 29U) << "every register left is used";
}

TEST(ShadeRegisters, NoRoomLeftTakesTheNearestRegister) {
  const std::vector<Rgb> pixels = {{250, 250, 250}, {10, 0, 0}, {255, 80, 90}};
  const pc::ShadedPixels shaded = pc::ChooseShadeRegisters(pixels, Palette, 3);
  EXPECT_EQ(shaded.registers.size(), 3U);
  EXPECT_EQ(shaded.pixels, (std::vector<std::uint8_t>{1, 0, 2}));
}

}  // namespace
