#include "platform/display/frame_scaling.h"

#include <gtest/gtest.h>

#include "tests/platform/display/test_frames.h"

namespace {

using display_test::Filled;
using display_test::Get;
using display_test::Put;
using pc::PixelSize;

TEST(FrameScaling, TheMonitorShapeIsFourThirdsForTallPixels) {
  struct Case {
    PixelSize frame, shape;
  };
  const Case cases[] = {
      {{640, 350}, {640, 480}},  // EGA
      {{720, 348}, {720, 540}},  // Hercules
      {{640, 480}, {640, 480}},  // VGA and MCGA: square pixels already
      {{1, 350}, {1, 350}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height);
    EXPECT_EQ(pc::MonitorShape(c.frame), c.shape);
  }
}

TEST(FrameScaling, FitWithinKeepsTheShape) {
  struct Case {
    PixelSize image, room, fit;
  };
  const Case cases[] = {
      {{640, 480}, {1280, 1000}, {640, 480}},  // fits: left alone, never enlarged
      {{640, 480}, {640, 480}, {640, 480}},
      {{640, 480}, {640, 384}, {512, 384}},  // 80 x 25 cells of 8 x 16, less the cursor's row
      {{640, 480}, {480, 1000}, {480, 360}},
      {{720, 348}, {600, 300}, {600, 290}},
      {{640, 350}, {700, 175}, {320, 175}},
      {{640, 480}, {3, 1}, {1, 1}},  // never empty
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.image.width << "x" << c.image.height << " in " << c.room.width << "x"
                                    << c.room.height);
    EXPECT_EQ(pc::FitWithin(c.image, c.room), c.fit);
  }
}

TEST(FrameScaling, StretchRepeatsPixels) {
  pc::Framebuffer frame = Filled(2, 2, 16);
  Put(frame, 0, 0, 1);
  Put(frame, 1, 0, 2);
  Put(frame, 0, 1, 3);
  Put(frame, 1, 1, 4);
  const pc::Framebuffer big = pc::Stretch(frame, {4, 6});
  const int expected[6][4] = {{1, 1, 2, 2}, {1, 1, 2, 2}, {1, 1, 2, 2}, {3, 3, 4, 4}, {3, 3, 4, 4}, {3, 3, 4, 4}};
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(Get(big, x, y), expected[y][x]) << x << "," << y;
}

TEST(FrameScaling, StretchToFourThirdsShowsEveryRowOnce) {
  // EGA's 350 rows drawn on 480: every source row appears, in order, none dropped.
  pc::Framebuffer frame = Filled(1, 350, 16);
  for (int y = 0; y < 350; ++y) Put(frame, 0, y, y % 16);
  const pc::Framebuffer tall = pc::Stretch(frame, {1, 480});
  int source_row = 0;
  for (int y = 0; y < 480; ++y) {
    if (Get(tall, 0, y) != source_row % 16) ++source_row;
    ASSERT_EQ(Get(tall, 0, y), source_row % 16) << "row " << y;
  }
  EXPECT_EQ(source_row, 349);
}

TEST(FrameScaling, WindowSizeIsTheLargestWholeFactor) {
  struct Case {
    PixelSize frame, desktop, window;
  };
  const Case cases[] = {
      {{640, 480}, {1600, 1200}, {1280, 960}},  {{640, 480}, {1920, 1040}, {1280, 960}},
      {{640, 480}, {3840, 2100}, {2560, 1920}}, {{640, 480}, {1279, 2000}, {640, 480}},
      {{640, 480}, {320, 200}, {640, 480}},      // a desktop too small still gets the frame
      {{640, 350}, {1920, 1080}, {1280, 960}},   // EGA: drawn 4:3
      {{720, 348}, {1920, 1080}, {1440, 1080}},  // Hercules: drawn 4:3
      {{720, 348}, {1920, 1050}, {720, 540}},   {{640, 200}, {1920, 1080}, {1920, 600}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height << " on " << c.desktop.width << "x"
                                    << c.desktop.height);
    EXPECT_EQ(pc::WindowSize(c.frame, c.desktop), c.window);
  }
}

TEST(FrameScaling, SameFrameComparesEverything) {
  const pc::Framebuffer a = Filled(4, 4, 16);
  pc::Framebuffer b = a;
  EXPECT_TRUE(pc::SameFrame(a, b));
  Put(b, 3, 3, 1);
  EXPECT_FALSE(pc::SameFrame(a, b));
  EXPECT_FALSE(pc::SameFrame(a, Filled(4, 4, 2)));
  EXPECT_FALSE(pc::SameFrame(a, Filled(8, 2, 16)));
}

}  // namespace
