#include "platform/display/png_encoder.h"

#include <gtest/gtest.h>

#include "platform/display/frame_scaling.h"
#include "tests/platform/display/test_frames.h"
#include "tests/support/picture_colours.h"

namespace {

std::vector<pc::Rgb> Greys(int count) {
  std::vector<pc::Rgb> colours;
  for (int i = 0; i < count; ++i) {
    const auto level = static_cast<std::uint8_t>(i * 255 / std::max(1, count - 1));
    colours.push_back({level, static_cast<std::uint8_t>(255 - level), static_cast<std::uint8_t>(i)});
  }
  return colours;
}

TEST(PngEncoder, LibpngReadsThePixelsBackAtEveryDepthAndFactor) {
  struct Case {
    int colours, width, height;
  };
  // Widths that leave a part of the last byte of a row unused at 1, 2 and 4 bits a pixel.
  const Case cases[] = {{2, 13, 7}, {4, 7, 5}, {16, 641, 3}, {200, 33, 9}, {256, 5, 300}, {1, 3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.colours << " colours, " << c.width << " x " << c.height);
    pc::Framebuffer frame = display_test::Noise(c.width, c.height, c.colours, 3);
    // Rows that repeat the row above, as an enlarged picture has them.
    for (int x = 0; x < c.width; ++x) display_test::Put(frame, x, 1, display_test::Get(frame, x, 0));
    const auto colours = Greys(c.colours);
    for (const int factor : {1, 3}) {
      SCOPED_TRACE(testing::Message() << factor << " x");
      const auto decoded = kitty_test::DecodePng(pc::EncodePng(frame, colours, {c.width * factor, c.height * factor}));
      ASSERT_TRUE(decoded.has_value());
      const pc::Framebuffer enlarged = pc::Stretch(frame, {c.width * factor, c.height * factor});
      EXPECT_TRUE(display_test::Alike(*decoded, display_test::InColours(enlarged, colours), 0));
    }
  }
}

TEST(PngEncoder, AnEnlargedPictureCostsLittleMoreThanItsSource) {
  const pc::Framebuffer frame = display_test::WatchTowerGrid();
  const auto colours = pc::ModePalette(16);
  const std::size_t whole = pc::EncodePng(frame, colours, {frame.width, frame.height}).size();
  const std::size_t thrice = pc::EncodePng(frame, colours, {frame.width * 3, frame.height * 3}).size();
  // Nine times the pixels; the rows that repeat cost next to nothing.
  EXPECT_LT(thrice, 3 * whole) << whole << " bytes at 1 x";
}

}  // namespace
