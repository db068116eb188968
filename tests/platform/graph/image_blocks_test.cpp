// Image blocks: their size in each memory layout and at the 64 KB edge, their bytes, each
// PutImage operation, and the frame a PutImage shows at once.
#include <cstdint>
#include <vector>

#include "platform/console.h"
#include "tests/platform/graph/graph_fixture.h"
#include "tests/support/headless_machine.h"

namespace graph_test {
namespace {

using ImageSizeTest = GraphTest;

TEST_F(ImageSizeTest, FollowsEachModesLayout) {
  struct Case {
    const char* what;
    int adapter;
    int mode;
    int x1, y1, x2, y2;
    unsigned expected;
  };
  const Case cases[] = {
      {"mono, whole 640 x 350 screen", EGAMono, EGAMonoHi, 0, 0, 639, 349, 28004},
      {"mono, 9 pixels wide: 2 bytes a row", EGAMono, EGAMonoHi, 0, 0, 8, 9, 4 + 10 * 2},
      {"mono, one pixel", EGAMono, EGAMonoHi, 5, 5, 5, 5, 5},
      {"Hercules, whole screen", HercMono, HercMonoHi, 0, 0, 719, 347, 4 + 348 * 90},
      {"16 colours: 4 planes", VGA, VGAHi, 10, 10, 109, 109, 4 + 100 * 4 * 13},
      {"16 colours, corners swapped", VGA, VGAHi, 109, 109, 10, 10, 4 + 100 * 4 * 13},
      {"16 colours, whole 640 x 480 screen", VGA, VGAHi, 0, 0, 639, 479, 0},
      {"16 colours, whole 640 x 350 screen", EGA, EGAHi, 0, 0, 639, 349, 0},
      {"16 colours, 204 full rows fit", EGA, EGAHi, 0, 0, 639, 203, 4 + 204 * 320},
      {"16 colours, 205 full rows do not", EGA, EGAHi, 0, 0, 639, 204, 0},
      {"4 colours: 2 planes", EGA64, EGA64Hi, 0, 0, 639, 349, 4 + 350 * 2 * 80},
      {"CGA 4 colours: 2 bits a pixel", CGA, CGAC0, 0, 0, 319, 199, 4 + 200 * 80},
      {"CGA 4 colours, 5 pixels: 2 bytes a row", CGA, CGAC3, 0, 0, 4, 0, 6},
      {"CGA 2 colours", CGA, CGAHi, 0, 0, 639, 199, 4 + 200 * 80},
      {"mono, exactly 64 KB - 1", EGAMono, EGAMonoHi, 0, 0, 151, 3448, 65535},
      {"mono, one row more", EGAMono, EGAMonoHi, 0, 0, 151, 3449, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Enter(c.adapter, c.mode);
    EXPECT_EQ(ImageSize(c.x1, c.y1, c.x2, c.y2), c.expected);
    CloseGraph();
  }
}

// A block's bytes: the size header, then each row plane by plane, leftmost pixel in the top bits.
TEST_F(ImageSizeTest, ABlockHoldsTheScreenInTheAdaptersLayout) {
  struct Case {
    const char* what;
    int adapter;
    int mode;
    std::vector<std::uint8_t> expected;  // for pixels colour 1, 2, 3, 5 at x = 0..3, one row
  };
  const Case cases[] = {
      {"mono: bit set for every lit pixel", EGAMono, EGAMonoHi, {3, 0, 0, 0, 0xB0}},
      {"16 colours: a plane for each colour bit", VGA, VGAHi,
       {3, 0, 0, 0, 0xB0, 0x60, 0x10, 0x00}},
      {"4 colours on EGA: two planes", EGA64, EGA64Hi, {3, 0, 0, 0, 0xB0, 0x60}},
      {"CGA 4 colours: two bits a pixel", CGA, CGAC0, {3, 0, 0, 0, 0x6D}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Enter(c.adapter, c.mode);
    PutPixel(0, 0, 1);
    PutPixel(1, 0, 2);
    PutPixel(2, 0, 3);
    PutPixel(3, 0, 5);
    ASSERT_EQ(ImageSize(0, 0, 3, 0), c.expected.size());
    std::vector<std::uint8_t> block(c.expected.size(), 0xAA);
    GetImage(0, 0, 3, 0, block.data());
    EXPECT_EQ(block, c.expected);
    CloseGraph();
  }
}

TEST_F(ImageSizeTest, GetImageWritesNothingForABlockBeyond64KB) {
  Enter(VGA, VGAHi);
  Rectangle(0, 0, GetMaxX(), GetMaxY());
  std::vector<std::uint8_t> block(16, 0xAA);
  GetImage(0, 0, GetMaxX(), GetMaxY(), block.data());
  EXPECT_EQ(GraphResult(), grError);
  EXPECT_EQ(block, std::vector<std::uint8_t>(16, 0xAA));
}

class PutImageTest : public GraphTest {
 protected:
  std::vector<std::uint8_t> Get(int x1, int y1, int x2, int y2) {
    std::vector<std::uint8_t> block(ImageSize(x1, y1, x2, y2));
    GetImage(x1, y1, x2, y2, block.data());
    return block;
  }

  // Every pixel of the screen, to compare whole frames.
  static std::vector<unsigned> Screen() {
    std::vector<unsigned> pixels;
    for (int y = 0; y <= GetMaxY(); ++y) {
      for (int x = 0; x <= GetMaxX(); ++x) pixels.push_back(GetPixel(x, y));
    }
    return pixels;
  }
};

TEST_F(PutImageTest, EachOperationCombinesTheBlockWithTheScreen) {
  struct Case {
    const char* what;
    int op;
    unsigned expected;  // screen 1100, block 1010
  };
  const Case cases[] = {{"copy", COPY_PUT, 0b1010}, {"xor", XOR_PUT, 0b0110},
                        {"or", OR_PUT, 0b1110},     {"and", AND_PUT, 0b1000},
                        {"not", NOT_PUT, 0b0101}};
  Enter(VGA, VGAHi);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PutPixel(0, 0, 0b1010);
    const std::vector<std::uint8_t> block = Get(0, 0, 0, 0);
    PutPixel(10, 10, 0b1100);
    PutImage(10, 10, block.data(), c.op);
    EXPECT_EQ(GetPixel(10, 10), c.expected);
    EXPECT_EQ(GetPixel(11, 10), 0u) << "the block is one pixel";
  }
}

TEST_F(PutImageTest, NotInvertsWithinTheModesColourBitsAndCopyRestores) {
  struct Case {
    int adapter;
    int mode;
  };
  for (const Case& c : {Case{EGAMono, EGAMonoHi}, Case{HercMono, HercMonoHi},
                        Case{CGA, CGAC2}, Case{EGA64, EGA64Hi}}) {
    SCOPED_TRACE(c.adapter);
    Enter(c.adapter, c.mode);
    Rectangle(0, 0, GetMaxX(), GetMaxY());
    OutTextXY(40, 40, "WATCHTOWER");
    PutPixel(3, 3, 2);
    const std::vector<unsigned> picture = Screen();
    const std::vector<std::uint8_t> block = Get(0, 0, GetMaxX(), GetMaxY());
    ASSERT_FALSE(block.empty());

    PutImage(0, 0, block.data(), NOT_PUT);
    const std::vector<unsigned> inverted = Screen();
    for (std::size_t i = 0; i < picture.size(); ++i) {
      ASSERT_EQ(inverted[i], ~picture[i] & static_cast<unsigned>(GetMaxColor())) << i;
    }
    PutImage(0, 0, block.data(), COPY_PUT);
    EXPECT_EQ(Screen(), picture);
    CloseGraph();
  }
}

TEST_F(PutImageTest, ABlockPutElsewhereIsClippedAtTheEdge) {
  Enter(EGAMono, EGAMonoHi);
  Rectangle(0, 0, 9, 9);
  const std::vector<std::uint8_t> block = Get(0, 0, 9, 9);
  ClearDevice();
  PutImage(GetMaxX() - 4, GetMaxY() - 4, block.data(), COPY_PUT);
  EXPECT_EQ(Picture(GetMaxX() - 5, GetMaxY() - 5, 6, 6),
            (std::vector<std::string>{"......", ".#####", ".#....", ".#....", ".#....", ".#...."}));
  EXPECT_EQ(LitPixels(), 9);
  PutImage(-5, -5, block.data(), COPY_PUT);
  EXPECT_EQ(Picture(0, 0, 6, 6),
            (std::vector<std::string>{"....#.", "....#.", "....#.", "....#.", "#####.", "......"}));
  EXPECT_EQ(GraphResult(), grOk);
}

TEST_F(PutImageTest, AnUnknownOperationChangesNothing) {
  Enter(EGAMono, EGAMonoHi);
  PutPixel(0, 0, 1);
  const std::vector<std::uint8_t> block = Get(0, 0, 0, 0);
  const int shows = display.shows;
  PutImage(5, 5, block.data(), 5);
  EXPECT_EQ(GraphResult(), grError);
  EXPECT_EQ(GetPixel(5, 5), 0u);
  EXPECT_EQ(display.shows, shows);
}

// The printer dump's flash: the inverse frame must reach the screen and stay there a moment.
TEST_F(PutImageTest, EachPutImageIsShownAtOnceAndHeld100Ms) {
  headless::HeadlessMachine machine;
  Enter(EGAMono, EGAMonoHi);
  Rectangle(0, 0, GetMaxX(), GetMaxY());
  const std::vector<std::uint8_t> block = Get(0, 0, GetMaxX(), GetMaxY());
  ASSERT_EQ(display.shows, 0);

  PutImage(0, 0, block.data(), NOT_PUT);
  EXPECT_EQ(display.shows, 1);
  EXPECT_EQ(machine.slept_ms, 100);
  EXPECT_EQ(display.last_frame.pixels[0], 0) << "the frame shown is the inverted one";
  EXPECT_EQ(display.last_frame.pixels[641], 1);

  PutImage(0, 0, block.data(), COPY_PUT);
  EXPECT_EQ(display.shows, 2);
  EXPECT_EQ(machine.slept_ms, 200);
  EXPECT_EQ(display.last_frame.pixels[0], 1);
  EXPECT_EQ(display.last_frame.pixels[641], 0);
}

TEST_F(PutImageTest, WithoutAConsoleAPutImageIsStillShown) {
  Enter(EGAMono, EGAMonoHi);
  PutPixel(0, 0, 1);
  const std::vector<std::uint8_t> block = Get(0, 0, 0, 0);
  PutImage(1, 0, block.data(), COPY_PUT);
  EXPECT_EQ(display.shows, 1);
  EXPECT_EQ(display.last_frame.pixels[1], 1);
}

}  // namespace
}  // namespace graph_test
