// Pixels, lines and rectangles, pixel for pixel, including the screen's edge.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/platform/graph/graph_fixture.h"

namespace graph_test {
namespace {

using Rows = std::vector<std::string>;

class DrawingTest : public GraphTest {
 protected:
  void SetUp() override { Enter(graph::EGAMono, graph::EGAMonoHi); }
};

// Drawn either way round, a line is the same pixels.
TEST_F(DrawingTest, AThinLineSetsExactlyThePixelsBetweenItsEnds) {
  for (const bool backwards : {false, true}) {
    SCOPED_TRACE(backwards ? "backwards" : "forwards");
    graph::ClearDevice();
    const auto line = [backwards](int x1, int y1, int x2, int y2) {
      if (backwards) {
        graph::Line(x2, y2, x1, y1);
      } else {
        graph::Line(x1, y1, x2, y2);
      }
    };
    line(2, 1, 6, 1);
    line(1, 3, 1, 5);
    line(3, 3, 5, 5);
    EXPECT_EQ(Picture(0, 0, 8, 7),
              (Rows{"........", "..#####.", "........", ".#.#....", ".#..#...", ".#...#..", "........"}));
  }
}

// A slanted line has one pixel per step along its longer axis, from end to end, each within
// half a pixel of the true line.
TEST_F(DrawingTest, ASlantedLineFollowsTheTrueLine) {
  struct Case {
    int x1, y1, x2, y2;
  };
  for (const Case& c : {Case{10, 10, 40, 17}, Case{40, 17, 10, 10}, Case{100, 5, 93, 60}, Case{5, 50, 60, 20}}) {
    SCOPED_TRACE(std::to_string(c.x1) + "," + std::to_string(c.y1) + " to " + std::to_string(c.x2) + "," +
                 std::to_string(c.y2));
    graph::ClearDevice();
    graph::Line(c.x1, c.y1, c.x2, c.y2);
    const bool horizontal = std::abs(c.x2 - c.x1) >= std::abs(c.y2 - c.y1);
    const int steps = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1));
    EXPECT_EQ(LitPixels(), steps + 1);
    EXPECT_NE(graph::GetPixel(c.x1, c.y1), 0u);
    EXPECT_NE(graph::GetPixel(c.x2, c.y2), 0u);
    for (int i = 0; i <= steps; ++i) {
      const double t = static_cast<double>(i) / steps;
      const double x = c.x1 + t * (c.x2 - c.x1);
      const double y = c.y1 + t * (c.y2 - c.y1);
      // The one pixel of this step along the other axis.
      int lit_at = -1;
      for (int across = 0; across < 400; ++across) {
        const bool lit = horizontal ? graph::GetPixel(static_cast<int>(std::lround(x)), across) != 0
                                    : graph::GetPixel(across, static_cast<int>(std::lround(y))) != 0;
        if (lit) lit_at = across;
      }
      EXPECT_LE(std::abs(lit_at - (horizontal ? y : x)), 0.5) << "step " << i;
    }
  }
}

TEST_F(DrawingTest, AThickLineAddsThePixelOnEachSide) {
  graph::SetLineStyle(graph::SOLID_LINE, 0, graph::ThickWidth);
  graph::Line(3, 2, 7, 2);
  graph::Line(2, 6, 2, 8);
  EXPECT_EQ(Picture(0, 0, 10, 10), (Rows{"..........", "...#####..", "...#####..", "...#####..", "..........",
                                         "..........", ".###......", ".###......", ".###......", ".........."}));
}

// Given by either pair of opposite corners, a rectangle is its four lines.
TEST_F(DrawingTest, ARectangleIsItsFourLines) {
  struct Corners {
    int x1, y1, x2, y2;
  };
  for (const Corners& c : {Corners{1, 1, 5, 4}, Corners{5, 4, 1, 1}}) {
    SCOPED_TRACE(std::to_string(c.x1) + "," + std::to_string(c.y1) + " first");
    graph::ClearDevice();
    graph::Rectangle(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(Picture(0, 0, 7, 6), (Rows{".......", ".#####.", ".#...#.", ".#...#.", ".#####.", "......."}));
  }
}

// Each side thick on its own, so the outer corners stay empty.
TEST_F(DrawingTest, AThickRectangle) {
  graph::SetLineStyle(graph::SOLID_LINE, 0, graph::ThickWidth);
  graph::Rectangle(2, 2, 8, 7);
  EXPECT_EQ(Picture(0, 0, 11, 10), (Rows{"...........", "..#######..", ".#########.", ".#########.", ".###...###.",
                                         ".###...###.", ".#########.", ".#########.", "..#######..", "..........."}));
}

// Two neighbouring cells share their border, as the tablets' grids do.
TEST_F(DrawingTest, NeighbouringThinCellsShareABorder) {
  graph::Rectangle(0, 0, 4, 4);
  graph::Rectangle(4, 0, 8, 4);
  EXPECT_EQ(Picture(0, 0, 10, 5), (Rows{"#########.", "#...#...#.", "#...#...#.", "#...#...#.", "#########."}));
}

TEST_F(DrawingTest, TheScreenFrameIsClippedAtTheEdge) {
  graph::Rectangle(0, 0, graph::GetMaxX(), graph::GetMaxY());
  const int width = graph::GetMaxX() + 1;
  const int height = graph::GetMaxY() + 1;
  EXPECT_EQ(LitPixels(), 2 * width + 2 * height - 4);

  graph::ClearDevice();
  graph::SetLineStyle(graph::SOLID_LINE, 0, graph::ThickWidth);
  graph::Rectangle(0, 0, graph::GetMaxX(), graph::GetMaxY());
  // The half of each thick side that falls off the screen is not drawn: two pixels a side.
  EXPECT_EQ(LitPixels(), width * height - (width - 4) * (height - 4));
  EXPECT_EQ(Picture(0, 0, 4, 4), (Rows{"####", "####", "##..", "##.."}));
  EXPECT_EQ(Picture(graph::GetMaxX() - 3, graph::GetMaxY() - 3, 4, 4), (Rows{"..##", "..##", "####", "####"}));
  EXPECT_EQ(graph::GraphResult(), graph::grOk);
}

TEST_F(DrawingTest, OnlyTheVisiblePartOfALineIsDrawn) {
  graph::Line(-5, 10, 5, 10);
  EXPECT_EQ(LitPixels(), 6);
  EXPECT_NE(graph::GetPixel(0, 10), 0u);
  graph::ClearDevice();
  graph::Line(-50, -50, -10, -3);
  graph::Line(graph::GetMaxX() + 1, 0, graph::GetMaxX() + 30, graph::GetMaxY());
  EXPECT_EQ(LitPixels(), 0);
  graph::PutPixel(-1, 0, 1);
  graph::PutPixel(0, graph::GetMaxY() + 1, 1);
  EXPECT_EQ(LitPixels(), 0);
  EXPECT_EQ(graph::GetPixel(-1, -1), 0u);
  EXPECT_EQ(graph::GetPixel(graph::GetMaxX() + 1, 0), 0u);
}

TEST_F(DrawingTest, ClearDeviceBlanksTheScreen) {
  graph::Rectangle(3, 3, 300, 200);
  graph::PutPixel(0, 0, 1);
  ASSERT_GT(LitPixels(), 0);
  graph::ClearDevice();
  EXPECT_EQ(LitPixels(), 0);
}

TEST_F(DrawingTest, AnUnknownLineStyleOrWidthIsRefusedAndTheStyleKept) {
  graph::SetLineStyle(graph::SOLID_LINE, 0, graph::ThickWidth);
  graph::SetLineStyle(1, 0, graph::NormWidth);  // dotted
  EXPECT_EQ(graph::GraphResult(), graph::grError);
  graph::SetLineStyle(graph::SOLID_LINE, 0, 2);
  EXPECT_EQ(graph::GraphResult(), graph::grError);
  graph::Line(5, 5, 9, 5);
  EXPECT_EQ(LitPixels(), 15) << "still thick";
}

class ColourTest : public GraphTest {};

TEST_F(ColourTest, LinesAreInTheModesHighestColourAndPixelsKeepTheModesBits) {
  struct Case {
    int adapter;
    int mode;
    unsigned highest;
  };
  for (const Case& c : {Case{graph::VGA, graph::VGAHi, 15}, Case{graph::EGA64, graph::EGA64Hi, 3},
                        Case{graph::CGA, graph::CGAC1, 3}, Case{graph::HercMono, graph::HercMonoHi, 1}}) {
    SCOPED_TRACE(c.adapter);
    Enter(c.adapter, c.mode);
    graph::Line(0, 0, 3, 0);
    EXPECT_EQ(graph::GetPixel(2, 0), c.highest);
    graph::PutPixel(5, 5, 0xFF);
    EXPECT_EQ(graph::GetPixel(5, 5), c.highest);
    graph::PutPixel(6, 5, 0x11);
    EXPECT_EQ(graph::GetPixel(6, 5), 1u);
    graph::CloseGraph();
  }
}

}  // namespace
}  // namespace graph_test
