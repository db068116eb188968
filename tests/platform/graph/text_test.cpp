// Text in the 8 x 8 font: the glyphs, their placement by each justification, size 2, and the
// fonts that are not drawn.
#include <cstddef>
#include <set>
#include <string>
#include <vector>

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
  void SetUp() override { Enter(VGA, VGAHi); }

  // Whether the screen shows `text` at `size` with its box's top-left corner at (left, top), and
  // nothing else in a margin of `margin` pixels around the box.
  ::testing::AssertionResult ShowsText(const std::string& text, int size, int left, int top,
                                       int margin = 4) {
    const int width = 8 * size * static_cast<int>(text.size());
    const int height = 8 * size;
    for (int y = top - margin; y < top + height + margin; ++y) {
      for (int x = left - margin; x < left + width + margin; ++x) {
        bool expected = false;
        if (x >= left && x < left + width && y >= top && y < top + height) {
          const int character = (x - left) / (8 * size);
          expected = GlyphBit(text[static_cast<std::size_t>(character)],
                              ((x - left) % (8 * size)) / size, (y - top) / size);
        }
        if ((GetPixel(x, y) != 0) != expected) {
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
      {"left top", LEFT_TEXT, TOP_TEXT, 1, 100, 50},
      {"centre top", CENTER_TEXT, TOP_TEXT, 1, 88, 50},
      {"right top", RIGHT_TEXT, TOP_TEXT, 1, 76, 50},
      {"left centre", LEFT_TEXT, CENTER_TEXT, 1, 100, 46},
      {"left bottom", LEFT_TEXT, BOTTOM_TEXT, 1, 100, 42},
      {"centre centre", CENTER_TEXT, CENTER_TEXT, 1, 88, 46},
      {"right bottom", RIGHT_TEXT, BOTTOM_TEXT, 1, 76, 42},
      {"left top, size 2", LEFT_TEXT, TOP_TEXT, 2, 100, 50},
      {"centre top, size 2", CENTER_TEXT, TOP_TEXT, 2, 76, 50},
      {"right bottom, size 2", RIGHT_TEXT, BOTTOM_TEXT, 2, 52, 34},
      {"centre centre, size 2", CENTER_TEXT, CENTER_TEXT, 2, 76, 42},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearDevice();
    SetTextStyle(DefaultFont, HorizDir, c.size);
    SetTextJustify(c.horiz, c.vert);
    OutTextXY(100, 50, "AgZ");
    EXPECT_TRUE(ShowsText("AgZ", c.size, c.left, c.top));
  }
  EXPECT_EQ(GraphResult(), grOk);
}

// The page title of every picture: size 2, centred on the middle column, top at row 10.
TEST_F(TextTest, APageTitleIsCentredOnTheScreen) {
  SetTextStyle(DefaultFont, HorizDir, 2);
  SetTextJustify(CENTER_TEXT, TOP_TEXT);
  OutTextXY((GetMaxX() + 1) / 2, 10, "Union's Tablet");
  EXPECT_TRUE(ShowsText("Union's Tablet", 2, 320 - 14 * 8, 10));
}

TEST_F(TextTest, OnlyTheGlyphsSetPixelsAreDrawnInTheCurrentColour) {
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 20; ++x) PutPixel(x, y, 5);
  }
  OutTextXY(2, 2, "W8");
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 20; ++x) {
      const bool in_glyph = x >= 2 && x < 18 && y >= 2 && y < 10 &&
                            GlyphBit(x < 10 ? 'W' : '8', (x - 2) % 8, y - 2);
      EXPECT_EQ(GetPixel(x, y), in_glyph ? 15u : 5u) << x << "," << y;
    }
  }
}

TEST_F(TextTest, ACharacterWithoutAGlyphLeavesABlankOfItsWidth) {
  OutTextXY(10, 10, std::string("A\x01Z"));
  EXPECT_TRUE(ShowsText("A Z", 1, 10, 10));
}

TEST_F(TextTest, TextIsClippedAtTheScreensEdge) {
  SetTextStyle(DefaultFont, HorizDir, 2);
  SetTextJustify(RIGHT_TEXT, BOTTOM_TEXT);
  OutTextXY(8, 8, "MM");  // the first M and most of the second fall off the top left
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      EXPECT_EQ(GetPixel(x, y) != 0, GlyphBit('M', (x + 8) / 2, (y + 8) / 2)) << x << "," << y;
    }
  }
  EXPECT_EQ(GraphResult(), grOk);
}

TEST_F(TextTest, StrokedFontsAreNotDrawnAndTheBitmapFontStays) {
  SetTextStyle(DefaultFont, HorizDir, 2);
  SetTextStyle(GothicFont, HorizDir, 4);
  EXPECT_EQ(GraphResult(), grFontNotFound) << "not registered";
  ASSERT_EQ(RegisterBGIfont(GothicFontImage()), GothicFont);
  SetTextStyle(GothicFont, HorizDir, 4);
  EXPECT_EQ(GraphResult(), grError) << "registered, but this kernel draws no strokes";
  SetTextStyle(DefaultFont, 1, 3);  // vertical
  EXPECT_EQ(GraphResult(), grError);
  OutTextXY(30, 30, "Q");
  EXPECT_TRUE(ShowsText("Q", 2, 30, 30));
}

TEST_F(TextTest, SizesOutsideOneToTenAreTakenAsTheNearest) {
  SetTextStyle(DefaultFont, HorizDir, 0);
  OutTextXY(10, 10, "T");
  EXPECT_TRUE(ShowsText("T", 1, 10, 10));
  ClearDevice();
  SetTextStyle(DefaultFont, HorizDir, 25);
  OutTextXY(10, 10, "T");
  EXPECT_TRUE(ShowsText("T", 10, 10, 10));
}

TEST_F(TextTest, AnUnknownJustificationIsRefusedAndTheOldOneKept) {
  SetTextJustify(RIGHT_TEXT, TOP_TEXT);
  SetTextJustify(3, TOP_TEXT);
  EXPECT_EQ(GraphResult(), grError);
  SetTextJustify(LEFT_TEXT, 3);
  EXPECT_EQ(GraphResult(), grError);
  OutTextXY(100, 10, "K");
  EXPECT_TRUE(ShowsText("K", 1, 92, 10));
}

}  // namespace
}  // namespace graph_test
