// Text in the 8 x 8 font: the glyphs, their placement by each justification, size 2; and text in
// the Gothic stroked font.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/graph/image_format.h"
#include "tests/platform/graph/graph_fixture.h"

namespace graph_test {
namespace {

bool GlyphBit(char character, int column, int row) {
  return (pc::Glyph8x8(character)[static_cast<std::size_t>(row)] & (0x80 >> column)) != 0;
}

TEST(Font8x8, EveryPrintableCharacterHasItsOwnGlyph) {
  std::set<std::array<std::uint8_t, pc::GlyphSize>> seen;
  for (char c = '!'; c <= '~'; ++c) {
    SCOPED_TRACE(std::string(1, c));
    const auto glyph = pc::Glyph8x8(c);
    bool any = false;
    for (std::uint8_t row : glyph) any = any || row != 0;
    EXPECT_TRUE(any);
    EXPECT_TRUE(seen.insert(glyph).second) << "looks like another character";
  }
  EXPECT_EQ(pc::Glyph8x8(' '), (std::array<std::uint8_t, pc::GlyphSize>{}));
  EXPECT_EQ(pc::Glyph8x8('\x01'), (std::array<std::uint8_t, pc::GlyphSize>{}));
  EXPECT_EQ(pc::Glyph8x8('\x7F'), (std::array<std::uint8_t, pc::GlyphSize>{}));
}

// The capitals of the tablets sit in rows 0-6 and columns 0-6, leaving a blank row and column
// between neighbouring letters.
TEST(Font8x8, CapitalsLeaveTheBottomRowAndRightColumnBlank) {
  for (char c = 'A'; c <= 'Z'; ++c) {
    SCOPED_TRACE(std::string(1, c));
    const auto glyph = pc::Glyph8x8(c);
    EXPECT_EQ(glyph[7], 0);
    for (std::uint8_t row : glyph) EXPECT_EQ(row & 0x01, 0);
  }
}

class TextTest : public GraphTest {
 protected:
  void SetUp() override { Enter(graph::VGA, graph::VGAHi); }

  // Whether the screen shows `text` at `size` with its box's top-left corner at (left, top), and
  // nothing else in a margin of `margin` pixels around the box.
  ::testing::AssertionResult ShowsText(const std::string& text, int size, int left, int top, int margin = 4) {
    const int width = 8 * size * static_cast<int>(text.size());
    const int height = 8 * size;
    for (int y = top - margin; y < top + height + margin; ++y) {
      for (int x = left - margin; x < left + width + margin; ++x) {
        bool expected = false;
        if (x >= left && x < left + width && y >= top && y < top + height) {
          const int character = (x - left) / (8 * size);
          expected =
              GlyphBit(text[static_cast<std::size_t>(character)], ((x - left) % (8 * size)) / size, (y - top) / size);
        }
        if ((graph::GetPixel(x, y) != 0) != expected) {
          return ::testing::AssertionFailure()
                 << "pixel " << x << "," << y << (expected ? " should be set" : " should be clear");
        }
      }
    }
    return ::testing::AssertionSuccess();
  }
};

TEST_F(TextTest, EachJustificationPlacesTheTextsBox) {
  struct Case {
    const char* what;
    int horiz;
    int vert;
    int size;
    int left;  // of the box, for the text "AgZ" (24 x 8 at size 1) at (100, 50)
    int top;
  };
  const Case cases[] = {
      {"left top", graph::LEFT_TEXT, graph::TOP_TEXT, 1, 100, 50},
      {"centre top", graph::CENTER_TEXT, graph::TOP_TEXT, 1, 88, 50},
      {"right top", graph::RIGHT_TEXT, graph::TOP_TEXT, 1, 76, 50},
      {"left centre", graph::LEFT_TEXT, graph::CENTER_TEXT, 1, 100, 46},
      {"left bottom", graph::LEFT_TEXT, graph::BOTTOM_TEXT, 1, 100, 42},
      {"centre centre", graph::CENTER_TEXT, graph::CENTER_TEXT, 1, 88, 46},
      {"right bottom", graph::RIGHT_TEXT, graph::BOTTOM_TEXT, 1, 76, 42},
      {"left top, size 2", graph::LEFT_TEXT, graph::TOP_TEXT, 2, 100, 50},
      {"centre top, size 2", graph::CENTER_TEXT, graph::TOP_TEXT, 2, 76, 50},
      {"right bottom, size 2", graph::RIGHT_TEXT, graph::BOTTOM_TEXT, 2, 52, 34},
      {"centre centre, size 2", graph::CENTER_TEXT, graph::CENTER_TEXT, 2, 76, 42},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    graph::ClearDevice();
    graph::SetTextStyle(graph::DefaultFont, graph::HorizDir, c.size);
    graph::SetTextJustify(c.horiz, c.vert);
    graph::OutTextXY(100, 50, "AgZ");
    EXPECT_TRUE(ShowsText("AgZ", c.size, c.left, c.top));
  }
  EXPECT_EQ(graph::GraphResult(), graph::grOk);
}

// The page title of every picture: size 2, centred on the middle column, top at row 10.
TEST_F(TextTest, APageTitleIsCentredOnTheScreen) {
  graph::SetTextStyle(graph::DefaultFont, graph::HorizDir, 2);
  graph::SetTextJustify(graph::CENTER_TEXT, graph::TOP_TEXT);
  graph::OutTextXY((graph::GetMaxX() + 1) / 2, 10, "Union's Tablet");
  EXPECT_TRUE(ShowsText("Union's Tablet", 2, 320 - 14 * 8, 10));
}

TEST_F(TextTest, OnlyTheGlyphsSetPixelsAreDrawnInTheCurrentColour) {
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 20; ++x) graph::PutPixel(x, y, 5);
  }
  graph::OutTextXY(2, 2, "W8");
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 20; ++x) {
      const bool in_glyph = x >= 2 && x < 18 && y >= 2 && y < 10 && GlyphBit(x < 10 ? 'W' : '8', (x - 2) % 8, y - 2);
      EXPECT_EQ(graph::GetPixel(x, y), in_glyph ? 15u : 5u) << x << "," << y;
    }
  }
}

TEST_F(TextTest, ACharacterWithoutAGlyphLeavesABlankOfItsWidth) {
  graph::OutTextXY(10, 10, std::string("A\x01Z"));
  EXPECT_TRUE(ShowsText("A Z", 1, 10, 10));
}

TEST_F(TextTest, TextIsClippedAtTheScreensEdge) {
  graph::SetTextStyle(graph::DefaultFont, graph::HorizDir, 2);
  graph::SetTextJustify(graph::RIGHT_TEXT, graph::BOTTOM_TEXT);
  graph::OutTextXY(8, 8, "MM");  // the first M and most of the second fall off the top left
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      EXPECT_EQ(graph::GetPixel(x, y) != 0, GlyphBit('M', (x + 8) / 2, (y + 8) / 2)) << x << "," << y;
    }
  }
  EXPECT_EQ(graph::GraphResult(), graph::grOk);
}

TEST_F(TextTest, AFontNotRegisteredOrAnotherDirectionIsRefusedAndTheStyleKept) {
  graph::SetTextStyle(graph::DefaultFont, graph::HorizDir, 2);
  graph::SetTextStyle(graph::GothicFont, graph::HorizDir, 4);
  EXPECT_EQ(graph::GraphResult(), graph::grFontNotFound);
  graph::SetTextStyle(graph::DefaultFont, 1, 3);  // vertical
  EXPECT_EQ(graph::GraphResult(), graph::grError);
  graph::OutTextXY(30, 30, "Q");
  EXPECT_TRUE(ShowsText("Q", 2, 30, 30));
}

// The extent of a glyph of the Gothic image, read from the image's bytes, in font units.
struct GlyphBox {
  int advance;
  int left, right, top, bottom;
};

GlyphBox GothicGlyphBox(char character) {
  namespace format = graph::image_format;
  const unsigned char* image = graph::GothicFontImage();
  const auto index = static_cast<std::size_t>(character - image[format::FirstCharacterOffset]);
  const std::size_t at =
      image[format::GlyphOffsetsOffset + 2 * index] | (image[format::GlyphOffsetsOffset + 2 * index + 1] << 8);
  GlyphBox box{image[at], 127, -127, 127, -127};
  for (std::size_t p = 0; p < image[at + 1]; ++p) {
    const auto x = static_cast<std::int8_t>(image[at + 2 + 2 * p]);
    const auto y = static_cast<std::int8_t>(image[at + 3 + 2 * p]);
    if (x == format::PenUp) continue;
    box = {box.advance, std::min<int>(box.left, x), std::max<int>(box.right, x), std::min<int>(box.top, y),
           std::max<int>(box.bottom, y)};
  }
  return box;
}

// The smallest rectangle holding every lit pixel: left, top, right, bottom.
std::array<int, 4> LitBox() {
  std::array<int, 4> box = {graph::GetMaxX() + 1, graph::GetMaxY() + 1, -1, -1};
  for (int y = 0; y <= graph::GetMaxY(); ++y) {
    for (int x = 0; x <= graph::GetMaxX(); ++x) {
      if (graph::GetPixel(x, y) == 0) continue;
      box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
    }
  }
  return box;
}

TEST_F(TextTest, TheGothicFontIsDrawnInStrokesAtAQuarterPixelAUnitPerSize) {
  ASSERT_EQ(graph::RegisterBGIfont(graph::GothicFontImage()), graph::GothicFont);
  const GlyphBox h = GothicGlyphBox('H');
  ASSERT_EQ(h.top, -21) << "a capital reaches the ascent";
  ASSERT_EQ(h.bottom, 0) << "and stands on the baseline";
  struct Case {
    int size;
    int vertical;
    int baseline;  // where the capital's foot is, for text drawn at y = 200
  };
  for (const Case& c : {Case{4, graph::TOP_TEXT, 221}, Case{8, graph::TOP_TEXT, 242}, Case{4, graph::BOTTOM_TEXT, 200},
                        Case{8, graph::CENTER_TEXT, 221}}) {
    SCOPED_TRACE(testing::Message() << "size " << c.size << ", vertical " << c.vertical);
    graph::ClearDevice();
    graph::SetTextStyle(graph::GothicFont, graph::HorizDir, c.size);
    ASSERT_EQ(graph::GraphResult(), graph::grOk);
    graph::SetTextJustify(graph::LEFT_TEXT, c.vertical);
    graph::OutTextXY(100, 200, "H");
    const int scale = c.size / 4;
    EXPECT_EQ(LitBox(), (std::array<int, 4>{100 + scale * h.left, c.baseline + scale * h.top, 100 + scale * h.right,
                                            c.baseline}));
  }
}

TEST_F(TextTest, GothicTextIsJustifiedByTheAdvancesOfItsCharacters) {
  ASSERT_EQ(graph::RegisterBGIfont(graph::GothicFontImage()), graph::GothicFont);
  graph::SetTextStyle(graph::GothicFont, graph::HorizDir, 4);
  graph::OutTextXY(100, 100, "Gk");
  const std::vector<std::string> left = Picture(60, 80, 140, 60);
  const int width = GothicGlyphBox('G').advance + GothicGlyphBox('k').advance;
  for (const auto& [justify, x] :
       {std::pair{graph::RIGHT_TEXT, 100 + width}, std::pair{graph::CENTER_TEXT, 100 + width / 2}}) {
    SCOPED_TRACE(justify);
    graph::ClearDevice();
    graph::SetTextJustify(justify, graph::TOP_TEXT);
    graph::OutTextXY(x, 100, "Gk");
    EXPECT_EQ(Picture(60, 80, 140, 60), left);
  }
}

TEST_F(TextTest, EveryGothicCharacterHasItsOwnStrokesAndTheImageIsNotReadAgain) {
  const unsigned char* own = graph::GothicFontImage();
  const std::size_t size = own[graph::image_format::SizeOffset] | (own[graph::image_format::SizeOffset + 1] << 8);
  std::vector<unsigned char> image(own, own + size);
  ASSERT_EQ(graph::RegisterBGIfont(image.data()), graph::GothicFont);
  std::fill(image.begin() + graph::image_format::HeaderSize, image.end(), 0xFF);
  graph::SetTextStyle(graph::GothicFont, graph::HorizDir, 4);
  std::set<std::vector<std::string>> seen;
  for (char c = '!'; c <= '~'; ++c) {
    SCOPED_TRACE(std::string(1, c));
    graph::ClearDevice();
    graph::OutTextXY(40, 40, std::string(1, c));
    EXPECT_GT(LitPixels(), 0);
    EXPECT_TRUE(seen.insert(Picture(30, 30, 50, 50)).second) << "looks like another character";
  }
  graph::ClearDevice();
  graph::OutTextXY(40, 40, " ");
  EXPECT_EQ(LitPixels(), 0);
}

TEST_F(TextTest, SizesOutsideOneToTenAreTakenAsTheNearest) {
  graph::SetTextStyle(graph::DefaultFont, graph::HorizDir, 0);
  graph::OutTextXY(10, 10, "T");
  EXPECT_TRUE(ShowsText("T", 1, 10, 10));
  graph::ClearDevice();
  graph::SetTextStyle(graph::DefaultFont, graph::HorizDir, 25);
  graph::OutTextXY(10, 10, "T");
  EXPECT_TRUE(ShowsText("T", 10, 10, 10));
}

TEST_F(TextTest, AnUnknownJustificationIsRefusedAndTheOldOneKept) {
  graph::SetTextJustify(graph::RIGHT_TEXT, graph::TOP_TEXT);
  graph::SetTextJustify(3, graph::TOP_TEXT);
  EXPECT_EQ(graph::GraphResult(), graph::grError);
  graph::SetTextJustify(graph::LEFT_TEXT, 3);
  EXPECT_EQ(graph::GraphResult(), graph::grError);
  graph::OutTextXY(100, 10, "K");
  EXPECT_TRUE(ShowsText("K", 1, 92, 10));
}

// A display that names what it shows takes the frame's first text since it was cleared, the
// title a picture draws before its letters; clearing the device starts the next picture's.
TEST_F(TextTest, TheFirstTextSinceTheFrameWasClearedIsItsCaption) {
  const auto show = [this] {
    std::vector<unsigned char> block(graph::ImageSize(0, 0, 7, 7));
    graph::GetImage(0, 0, 7, 7, block.data());
    graph::PutImage(0, 0, block.data(), graph::COPY_PUT);
    return display.last_frame.caption;
  };
  EXPECT_EQ(show(), "");
  graph::OutTextXY(320, 10, "Great Cross of AIR");
  graph::OutTextXY(100, 100, "E");
  EXPECT_EQ(show(), "Great Cross of AIR");
  graph::ClearDevice();
  EXPECT_EQ(show(), "");
  graph::OutTextXY(320, 10, "WatchTower of AIR");
  EXPECT_EQ(show(), "WatchTower of AIR");
}

}  // namespace
}  // namespace graph_test
