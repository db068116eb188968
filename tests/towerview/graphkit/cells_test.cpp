// The cell drawers leave the thin line style in force, whatever they drew thick.
#include <gtest/gtest.h>

#include "platform/graph/graph.h"
#include "tests/support/frame_recorder.h"
#include "tests/support/headless_machine.h"
#include "tests/support/test_adapter.h"
#include "towerview/graphkit/graphkit.h"

namespace viewer_test {
namespace {

class CellDrawers : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::ResetKernel();
    towerview::RegisterGraphics();
    headless::UseAdapter(graph::EGAMono, &display);
    towerview::EnterGraphics();
  }
  void TearDown() override { headless::ResetKernel(); }
  // The width of a horizontal line drawn now from (10, 300), across it.
  static int WidthOfALineDrawnNow() {
    graph::Line(10, 300, 100, 300);
    int width = 0;
    for (int y = 295; y <= 305; ++y) width += graph::GetPixel(50, y) != 0 ? 1 : 0;
    return width;
  }

  headless::HeadlessMachine machine;
  headless::FrameRecorder display;
};

TEST_F(CellDrawers, EnterGraphicsStartsThinAndTheCornerAndTowerDrawersLeaveItThin) {
  EXPECT_EQ(WidthOfALineDrawnNow(), 1);
  graph::SetLineStyle(graph::SOLID_LINE, 0, graph::ThickWidth);
  graph::ClearDevice();
  EXPECT_EQ(WidthOfALineDrawnNow(), 3);
  graph::SetLineStyle(graph::SOLID_LINE, 0, graph::ThickWidth);
  graph::ClearDevice();
  towerview::DrawCornerCells(300, 10);
  EXPECT_EQ(WidthOfALineDrawnNow(), 1);
  graph::SetLineStyle(graph::SOLID_LINE, 0, graph::ThickWidth);
  graph::ClearDevice();
  towerview::DrawTowerCells();
  EXPECT_EQ(WidthOfALineDrawnNow(), 1);
}

TEST_F(CellDrawers, ACellIsASquareOf21PixelsSharingItsBordersWithItsNeighbours) {
  towerview::DrawCell(100, 100);
  towerview::DrawCell(120, 100);
  for (int x = 100; x <= 140; ++x) {
    EXPECT_NE(graph::GetPixel(x, 100), 0u);
    EXPECT_NE(graph::GetPixel(x, 120), 0u);
    EXPECT_EQ(graph::GetPixel(x, 121), 0u);
  }
  for (int y = 101; y < 120; ++y) {
    EXPECT_NE(graph::GetPixel(100, y), 0u);
    EXPECT_NE(graph::GetPixel(120, y), 0u);
    EXPECT_NE(graph::GetPixel(140, y), 0u);
    EXPECT_EQ(graph::GetPixel(101, y) + graph::GetPixel(119, y) + graph::GetPixel(121, y) + graph::GetPixel(141, y),
              0u);
  }
}

}  // namespace
}  // namespace viewer_test
