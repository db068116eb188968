#include "platform/display/sixel_encoder.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/palette.h"
#include "tests/platform/display/test_frames.h"
#include "tests/support/sixel_decoder.h"

namespace {

using display_test::Filled;
using display_test::Noise;
using display_test::Put;
using display_test::WatchTowerGrid;

sixel_test::Register Percent(const pc::Rgb& colour) {
  auto percent = [](int level) { return (level * 100 + 127) / 255; };
  return {percent(colour.red), percent(colour.green), percent(colour.blue)};
}

std::string Encoded(const pc::Framebuffer& frame, std::span<const pc::Rgb> palette, int factor = 1) {
  std::string out;
  pc::sixel::Encode(frame, palette, factor, [&out](std::string_view bytes) { out += bytes; });
  return out;
}

// Decodes the encoding of `frame` and checks it shows exactly the frame, in the mode's palette.
void ExpectRoundTrip(const pc::Framebuffer& frame) {
  const auto palette = pc::ModePalette(frame.colours);
  const std::string encoded = Encoded(frame, palette);
  const auto image = sixel_test::DecodeSixel(encoded);
  ASSERT_TRUE(image.has_value()) << "not a sixel string";
  EXPECT_FALSE(image->painted_outside);
  ASSERT_EQ(image->width, frame.width);
  ASSERT_EQ(image->height, frame.height);
  int differences = 0;
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x)
      if (image->At(x, y) != display_test::Get(frame, x, y) && ++differences <= 5)
        ADD_FAILURE() << "pixel " << x << "," << y << " shows " << image->At(x, y) << ", frame has "
                      << display_test::Get(frame, x, y);
  EXPECT_EQ(differences, 0);
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const auto defined = image->registers.find(static_cast<int>(i));
    ASSERT_NE(defined, image->registers.end()) << "register " << i;
    EXPECT_EQ(defined->second, Percent(palette[i])) << "register " << i;
  }
}

TEST(SixelEncoder, SmallFramesDecodeToThemselves) {
  struct Case {
    const char* name;
    pc::Framebuffer frame;
  };
  pc::Framebuffer single = Filled(1, 1, 16, 5);
  pc::Framebuffer stripes = Filled(3, 20, 16);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 3; ++x) Put(stripes, x, y, (y + x) % 16);
  const Case cases[] = {
      {"one pixel", single},
      {"every colour in rows that cross bands", stripes},
      {"16-colour noise, height not a whole band", Noise(7, 13, 16, 1)},
      {"2-colour noise, one band", Noise(11, 6, 2, 2)},
      {"less than one band", Noise(5, 4, 16, 6)},
      {"4-colour noise", Noise(9, 17, 4, 3)},
      {"all background", Filled(10, 12, 16)},
      {"all white, 2 colours", Filled(5, 7, 2, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRoundTrip(c.frame);
  }
}

TEST(SixelEncoder, WholeModeFramesDecodeToThemselves) {
  ExpectRoundTrip(WatchTowerGrid());
  ExpectRoundTrip(Noise(640, 350, 2, 4));  // EGA monochrome
  ExpectRoundTrip(Noise(720, 348, 2, 5));  // Hercules
}

TEST(SixelEncoder, RunsAreCompressed) {
  // A blank 640 x 480 frame is 80 bands of one colour: a few bytes each once runs are repeats.
  EXPECT_LT(Encoded(Filled(640, 480, 16), pc::ModePalette(16)).size(), 2000U);
  // The grid has long runs of background between its lines.
  EXPECT_LT(Encoded(WatchTowerGrid(), pc::ModePalette(16)).size(), 640U * 480U / 10U);
}

TEST(SixelEncoder, EnlargedEachPixelIsABlockAndTheImageGoesOutABandAtATime) {
  const pc::Framebuffer frame = Noise(7, 13, 16, 9);
  for (const int factor : {2, 3, 8}) {
    SCOPED_TRACE(testing::Message() << factor << " x");
    std::vector<std::string> pieces;
    pc::sixel::Encode(frame, pc::ModePalette(16), factor,
                      [&pieces](std::string_view bytes) { pieces.emplace_back(bytes); });
    std::string encoded;
    for (const std::string& piece : pieces) encoded += piece;
    const auto image = sixel_test::DecodeSixel(encoded);
    ASSERT_TRUE(image.has_value());
    EXPECT_FALSE(image->painted_outside);
    ASSERT_EQ(image->width, frame.width * factor);
    ASSERT_EQ(image->height, frame.height * factor);
    for (int y = 0; y < image->height; ++y)
      for (int x = 0; x < image->width; ++x)
        ASSERT_EQ(image->At(x, y), display_test::Get(frame, x / factor, y / factor)) << x << "," << y;
    const std::size_t bands = static_cast<std::size_t>(frame.height * factor + 5) / 6;
    EXPECT_EQ(pieces.size(), bands + 1) << "one piece a band, and the end";
  }
}

}  // namespace
