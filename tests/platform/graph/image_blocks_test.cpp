// Image blocks: their size in each memory layout and at the 64 KB edge, their bytes, each
// PutImage operation, and the frame a PutImage shows at once.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/pc/console.h"
#include "tests/platform/graph/graph_fixture.h"
#include "tests/support/headless_machine.h"
#include "tests/support/screen_pixels.h"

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
      {"mono, whole 640 x 350 screen", graph::EGAMono, graph::EGAMonoHi, 0, 0, 639, 349, 28004},
      {"mono, 9 pixels wide: 2 bytes a row", graph::EGAMono, graph::EGAMonoHi, 0, 0, 8, 9, 4 + 10 * 2},
      {"mono, one pixel", graph::EGAMono, graph::EGAMonoHi, 5, 5, 5, 5, 5},
      {"Hercules, whole screen", graph::HercMono, graph::HercMonoHi, 0, 0, 719, 347, 4 + 348 * 90},
      {"16 colours: 4 planes", graph::VGA, graph::VGAHi, 10, 10, 109, 109, 4 + 100 * 4 * 13},
      {"16 colours, corners swapped", graph::VGA, graph::VGAHi, 109, 109, 10, 10, 4 + 100 * 4 * 13},
      {"16 colours, whole 640 x 480 screen", graph::VGA, graph::VGAHi, 0, 0, 639, 479, 0},
      {"16 colours, whole 640 x 350 screen", graph::EGA, graph::EGAHi, 0, 0, 639, 349, 0},
      {"16 colours, 204 full rows fit", graph::EGA, graph::EGAHi, 0, 0, 639, 203, 4 + 204 * 320},
      {"16 colours, 205 full rows do not", graph::EGA, graph::EGAHi, 0, 0, 639, 204, 0},
      {"4 colours: 2 planes", graph::EGA64, graph::EGA64Hi, 0, 0, 639, 349, 4 + 350 * 2 * 80},
      {"CGA 4 colours: 2 bits a pixel", graph::CGA, graph::CGAC0, 0, 0, 319, 199, 4 + 200 * 80},
      {"CGA 4 colours, 5 pixels: 2 bytes a row", graph::CGA, graph::CGAC3, 0, 0, 4, 0, 6},
      {"CGA 2 colours", graph::CGA, graph::CGAHi, 0, 0, 639, 199, 4 + 200 * 80},
      {"mono, exactly 64 KB - 1", graph::EGAMono, graph::EGAMonoHi, 0, 0, 151, 3448, 65535},
      {"mono, one row more", graph::EGAMono, graph::EGAMonoHi, 0, 0, 151, 3449, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Enter(c.adapter, c.mode);
    EXPECT_EQ(graph::ImageSize(c.x1, c.y1, c.x2, c.y2), c.expected);
    graph::CloseGraph();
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
      {"mono: bit set for every lit pixel", graph::EGAMono, graph::EGAMonoHi, {3, 0, 0, 0, 0xB0}},
      {"16 colours: a plane for each colour bit", graph::VGA, graph::VGAHi, {3, 0, 0, 0, 0xB0, 0x60, 0x10, 0x00}},
      {"4 colours on EGA: two planes", graph::EGA64, graph::EGA64Hi, {3, 0, 0, 0, 0xB0, 0x60}},
      {"CGA 4 colours: two bits a pixel", graph::CGA, graph::CGAC0, {3, 0, 0, 0, 0x6D}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Enter(c.adapter, c.mode);
    graph::PutPixel(0, 0, 1);
    graph::PutPixel(1, 0, 2);
    graph::PutPixel(2, 0, 3);
    graph::PutPixel(3, 0, 5);
    ASSERT_EQ(graph::ImageSize(0, 0, 3, 0), c.expected.size());
    std::vector<std::uint8_t> block(c.expected.size(), 0xAA);
    graph::GetImage(0, 0, 3, 0, block.data());
    EXPECT_EQ(block, c.expected);
    graph::CloseGraph();
  }
}

// Sixteen pixels coloured 0..15: whole plane bytes, each plane one colour bit.
TEST_F(ImageSizeTest, WholePlaneBytesHoldEightPixelsEach) {
  struct Case {
    const char* what;
    int left;     // of the sixteen pixels, and of the block
    int first_x;  // the block's first column, relative to `left`
    int width;
    std::vector<std::uint8_t> rows;  // the block after its header
  };
  const Case cases[] = {
      {"two whole bytes", 0, 0, 16, {0x55, 0x55, 0x33, 0x33, 0x0F, 0x0F, 0x00, 0xFF}},
      {"at an odd place on the screen", 21, 0, 16, {0x55, 0x55, 0x33, 0x33, 0x0F, 0x0F, 0x00, 0xFF}},
      {"starting at colour 3, a byte and 5 pixels", 40, 3, 13, {0xAA, 0xA8, 0x99, 0x98, 0x78, 0x78, 0x07, 0xF8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Enter(graph::VGA, graph::VGAHi);
    for (int x = 0; x < 16; ++x) graph::PutPixel(c.left + x, 7, static_cast<unsigned>(x));
    const int x1 = c.left + c.first_x;
    std::vector<std::uint8_t> block(graph::ImageSize(x1, 7, x1 + c.width - 1, 7), 0xAA);
    ASSERT_EQ(block.size(), 4 + c.rows.size());
    graph::GetImage(x1, 7, x1 + c.width - 1, 7, block.data());
    EXPECT_EQ(std::vector<std::uint8_t>(block.begin() + 4, block.end()), c.rows);
    graph::CloseGraph();
  }
}

TEST_F(ImageSizeTest, GetImageWritesNothingForABlockBeyond64KB) {
  Enter(graph::VGA, graph::VGAHi);
  graph::Rectangle(0, 0, graph::GetMaxX(), graph::GetMaxY());
  std::vector<std::uint8_t> block(16, 0xAA);
  graph::GetImage(0, 0, graph::GetMaxX(), graph::GetMaxY(), block.data());
  EXPECT_EQ(graph::GraphResult(), graph::grError);
  EXPECT_EQ(block, std::vector<std::uint8_t>(16, 0xAA));
}

class PutImageTest : public GraphTest {
 protected:
  std::vector<std::uint8_t> Get(int x1, int y1, int x2, int y2) {
    std::vector<std::uint8_t> block(graph::ImageSize(x1, y1, x2, y2));
    graph::GetImage(x1, y1, x2, y2, block.data());
    return block;
  }
};

TEST_F(PutImageTest, EachOperationCombinesTheBlockWithTheScreen) {
  struct Case {
    const char* what;
    int op;
    unsigned expected;  // screen 1100, block 1010
  };
  const Case cases[] = {{"copy", graph::COPY_PUT, 0b1010},
                        {"xor", graph::XOR_PUT, 0b0110},
                        {"or", graph::OR_PUT, 0b1110},
                        {"and", graph::AND_PUT, 0b1000},
                        {"not", graph::NOT_PUT, 0b0101}};
  Enter(graph::VGA, graph::VGAHi);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    graph::PutPixel(0, 0, 0b1010);
    const std::vector<std::uint8_t> block = Get(0, 0, 0, 0);
    graph::PutPixel(10, 10, 0b1100);
    graph::PutImage(10, 10, block.data(), c.op);
    EXPECT_EQ(graph::GetPixel(10, 10), c.expected);
    EXPECT_EQ(graph::GetPixel(11, 10), 0u) << "the block is one pixel";
  }
}

TEST_F(PutImageTest, NotInvertsWithinTheModesColourBitsAndCopyRestores) {
  struct Case {
    int adapter;
    int mode;
  };
  for (const Case& c : {Case{graph::EGAMono, graph::EGAMonoHi}, Case{graph::HercMono, graph::HercMonoHi},
                        Case{graph::CGA, graph::CGAC2}, Case{graph::EGA64, graph::EGA64Hi}}) {
    SCOPED_TRACE(c.adapter);
    Enter(c.adapter, c.mode);
    graph::Rectangle(0, 0, graph::GetMaxX(), graph::GetMaxY());
    graph::OutTextXY(40, 40, "WATCHTOWER");
    graph::PutPixel(3, 3, 2);
    const std::vector<std::uint8_t> picture = headless::ScreenPixels();
    const std::vector<std::uint8_t> block = Get(0, 0, graph::GetMaxX(), graph::GetMaxY());
    ASSERT_FALSE(block.empty());

    graph::PutImage(0, 0, block.data(), graph::NOT_PUT);
    const std::vector<std::uint8_t> inverted = headless::ScreenPixels();
    for (std::size_t i = 0; i < picture.size(); ++i) {
      ASSERT_EQ(inverted[i], ~picture[i] & static_cast<unsigned>(graph::GetMaxColor())) << i;
    }
    graph::PutImage(0, 0, block.data(), graph::COPY_PUT);
    EXPECT_EQ(headless::ScreenPixels(), picture);
    graph::CloseGraph();
  }
}

TEST_F(PutImageTest, ABlockPutElsewhereIsClippedAtTheEdge) {
  Enter(graph::EGAMono, graph::EGAMonoHi);
  graph::Rectangle(0, 0, 9, 9);
  const std::vector<std::uint8_t> block = Get(0, 0, 9, 9);
  graph::ClearDevice();
  graph::PutImage(graph::GetMaxX() - 4, graph::GetMaxY() - 4, block.data(), graph::COPY_PUT);
  EXPECT_EQ(Picture(graph::GetMaxX() - 5, graph::GetMaxY() - 5, 6, 6),
            (std::vector<std::string>{"......", ".#####", ".#....", ".#....", ".#....", ".#...."}));
  EXPECT_EQ(LitPixels(), 9);
  graph::PutImage(-5, -5, block.data(), graph::COPY_PUT);
  EXPECT_EQ(Picture(0, 0, 6, 6),
            (std::vector<std::string>{"....#.", "....#.", "....#.", "....#.", "#####.", "......"}));
  EXPECT_EQ(graph::GraphResult(), graph::grOk);
}

// A block taken anywhere, the screen's edges included, and put anywhere with each operation:
// every pixel of the screen is what the pixels under the two rectangles make of it.
TEST_F(PutImageTest, BlocksTakenAndPutAcrossTheScreenCombinePixelForPixel) {
  struct Case {
    const char* what;
    int adapter;
    int mode;
    int left, top, right, bottom;  // taken
    int x, y;                      // put
  };
  const Case cases[] = {
      {"16 colours, whole rows", graph::VGA, graph::VGAHi, 0, 100, 639, 150, 0, 300},
      {"16 colours, odd columns to odd columns", graph::VGA, graph::VGAHi, 3, 5, 44, 20, 17, 301},
      {"16 colours, taken off the top left", graph::VGA, graph::VGAHi, -5, -3, 20, 10, 100, 100},
      {"16 colours, taken off the bottom right", graph::VGA, graph::VGAHi, 600, 470, 660, 490, 9, 9},
      {"16 colours, put off the left", graph::VGA, graph::VGAHi, 10, 10, 50, 30, -13, 200},
      {"16 colours, put off the right and the bottom", graph::VGA, graph::VGAHi, 10, 10, 50, 30, 620, 470},
      {"16 colours, taken and put off every edge", graph::VGA, graph::VGAHi, -20, -20, 660, 60, -7, 449},
      {"monochrome, larger than the screen", graph::EGAMono, graph::EGAMonoHi, -20, -20, 659, 369, -7, -9},
      {"16 colours, onto itself shifted", graph::VGA, graph::VGAHi, 0, 0, 100, 40, 5, 3},
      {"monochrome", graph::EGAMono, graph::EGAMonoHi, 1, 2, 77, 40, 250, 301},
      {"Hercules, off the right", graph::HercMono, graph::HercMonoHi, 0, 0, 100, 10, 650, 5},
      {"4 colours in two planes", graph::EGA64, graph::EGA64Hi, 7, 7, 90, 30, 31, 100},
      {"CGA, two bits a pixel", graph::CGA, graph::CGAC1, 5, 5, 60, 30, 251, 180},
  };
  std::uint32_t seed = 12345;
  for (const Case& c : cases) {
    Enter(c.adapter, c.mode);
    for (const int op : {graph::COPY_PUT, graph::XOR_PUT, graph::OR_PUT, graph::AND_PUT, graph::NOT_PUT}) {
      SCOPED_TRACE(std::string(c.what) + ", operation " + std::to_string(op));
      for (int y = 0; y <= graph::GetMaxY(); ++y) {
        for (int x = 0; x <= graph::GetMaxX(); ++x) {
          seed = seed * 1103515245 + 12345;
          graph::PutPixel(x, y, seed >> 16);
        }
      }
      const std::vector<std::uint8_t> before = headless::ScreenPixels();
      const std::vector<std::uint8_t> block = Get(c.left, c.top, c.right, c.bottom);
      ASSERT_FALSE(block.empty());
      graph::PutImage(c.x, c.y, block.data(), op);
      const std::vector<std::uint8_t> after = headless::ScreenPixels();

      const int width = graph::GetMaxX() + 1;
      const int height = graph::GetMaxY() + 1;
      const auto at = [width](const std::vector<std::uint8_t>& screen, int x, int y) -> unsigned {
        return screen[static_cast<std::size_t>(y * width + x)];
      };
      int wrong = 0;
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          const int from_x = c.left + x - c.x;
          const int from_y = c.top + y - c.y;
          unsigned expected = at(before, x, y);
          if (from_x >= c.left && from_x <= c.right && from_y >= c.top && from_y <= c.bottom) {
            const bool taken_on_screen = from_x >= 0 && from_y >= 0 && from_x < width && from_y < height;
            const unsigned taken = taken_on_screen ? at(before, from_x, from_y) : 0;
            switch (op) {
              case graph::XOR_PUT: expected ^= taken; break;
              case graph::OR_PUT: expected |= taken; break;
              case graph::AND_PUT: expected &= taken; break;
              case graph::NOT_PUT: expected = ~taken & static_cast<unsigned>(graph::GetMaxColor()); break;
              default: expected = taken;
            }
          }
          if (at(after, x, y) != expected && wrong++ == 0)
            ADD_FAILURE() << "first wrong pixel at " << x << ", " << y << ": " << at(after, x, y) << " for "
                          << expected;
        }
      }
      EXPECT_EQ(wrong, 0);
    }
    graph::CloseGraph();
  }
}

TEST_F(PutImageTest, AnUnknownOperationChangesNothing) {
  Enter(graph::EGAMono, graph::EGAMonoHi);
  graph::PutPixel(0, 0, 1);
  const std::vector<std::uint8_t> block = Get(0, 0, 0, 0);
  const int shows = display.shows;
  graph::PutImage(5, 5, block.data(), 5);
  EXPECT_EQ(graph::GraphResult(), graph::grError);
  EXPECT_EQ(graph::GetPixel(5, 5), 0u);
  EXPECT_EQ(display.shows, shows);
}

// The printer dump's flash: the inverse frame must reach the display at once. Keeping it up a
// moment is the display's part (frame_pacing.h), so the console makes no pause of its own.
TEST_F(PutImageTest, EachPutImageIsShownAtOnceAndTheConsoleDoesNotPause) {
  headless::HeadlessMachine machine;
  Enter(graph::EGAMono, graph::EGAMonoHi);
  graph::Rectangle(0, 0, graph::GetMaxX(), graph::GetMaxY());
  const std::vector<std::uint8_t> block = Get(0, 0, graph::GetMaxX(), graph::GetMaxY());
  ASSERT_EQ(display.shows, 0);

  graph::PutImage(0, 0, block.data(), graph::NOT_PUT);
  EXPECT_EQ(display.shows, 1);
  EXPECT_EQ(machine.slept_ms, 0);
  EXPECT_EQ(display.last_frame.pixels[0], 0) << "the frame shown is the inverted one";
  EXPECT_EQ(display.last_frame.pixels[641], 1);

  graph::PutImage(0, 0, block.data(), graph::COPY_PUT);
  EXPECT_EQ(display.shows, 2);
  EXPECT_EQ(machine.slept_ms, 0);
  EXPECT_EQ(display.last_frame.pixels[0], 1);
  EXPECT_EQ(display.last_frame.pixels[641], 0);
}

TEST_F(PutImageTest, WithoutAConsoleAPutImageIsStillShown) {
  Enter(graph::EGAMono, graph::EGAMonoHi);
  graph::PutPixel(0, 0, 1);
  const std::vector<std::uint8_t> block = Get(0, 0, 0, 0);
  graph::PutImage(1, 0, block.data(), graph::COPY_PUT);
  EXPECT_EQ(display.shows, 1);
  EXPECT_EQ(display.last_frame.pixels[1], 1);
}

}  // namespace
}  // namespace graph_test
