#include "platform/display/terminal_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/platform/display/test_frames.h"
#include "tests/support/picture_colours.h"

namespace {

// The picture for the room, whole: the frame enlarged by its factor, or shrunk.
pc::TerminalPicture PictureForRoom(const pc::Framebuffer& frame, std::span<const pc::Rgb> palette, pc::PixelSize room) {
  const pc::PictureFit fit = pc::FitForRoom({frame.width, frame.height}, room);
  if (fit.factor == 0) return pc::ShrinkWithShades(frame, palette, fit.size);
  return {pc::Stretch(frame, fit.size), {palette.begin(), palette.end()}};
}

using display_test::Filled;
using display_test::InModeColours;
using display_test::Put;
using display_test::Shown;
using pc::PixelSize;

// The area-weighted average of what pixel (x, y) of a `size` picture covers of `frame`, each level
// from 0 to 255, worked out apart from the display's integer shares.
std::array<double, 3> AreaAverage(const pc::Framebuffer& frame, PixelSize size, int x, int y) {
  const double sx = static_cast<double>(frame.width) / size.width, sy = static_cast<double>(frame.height) / size.height;
  const auto palette = pc::ModePalette(frame.colours);
  std::array<double, 3> sum{};
  for (int v = static_cast<int>(y * sy); v < frame.height && v < (y + 1) * sy; ++v) {
    const double height = std::min<double>(v + 1, (y + 1) * sy) - std::max<double>(v, y * sy);
    for (int u = static_cast<int>(x * sx); u < frame.width && u < (x + 1) * sx; ++u) {
      const double width = std::min<double>(u + 1, (x + 1) * sx) - std::max<double>(u, x * sx);
      const pc::Rgb colour = palette[display_test::Get(frame, u, v)];
      sum[0] += width * height * colour.red;
      sum[1] += width * height * colour.green;
      sum[2] += width * height * colour.blue;
    }
  }
  for (double& level : sum) level /= sx * sy;
  return sum;
}

// How far the shrunk picture's colours are from the area averages: the most and the mean over
// every level of every pixel.
struct Distance {
  double most = 0;
  double mean = 0;
};
Distance FromAreaAverages(const pc::TerminalPicture& picture, const pc::Framebuffer& frame) {
  const PixelSize size{picture.frame.width, picture.frame.height};
  const display_test::RgbImage shown = Shown(picture);
  Distance distance;
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x) {
      const auto average = AreaAverage(frame, size, x, y);
      const auto pixel = shown.At(x, y);
      for (const double d : {pixel.red - average[0], pixel.green - average[1], pixel.blue - average[2]}) {
        distance.most = std::max(distance.most, std::abs(d));
        distance.mean += std::abs(d);
      }
    }
  distance.mean /= 3.0 * size.width * size.height;
  return distance;
}

TEST(TerminalPicture, TheWholeFactorIsTheLargestThatFits) {
  struct Case {
    PixelSize frame, room;
    int factor;
  };
  const Case cases[] = {
      {{640, 480}, {1400, 960}, 2},                                // 1400 x 1000 in 25 rows, above the last
      {{640, 480}, {2000, 1440}, 3},                               // 2000 x 1500
      {{640, 480}, {1000, 768}, 1},                                // 1000 x 800
      {{640, 480}, {1279, 1000}, 1}, {{640, 480}, {640, 384}, 0},  // 640 x 400: even 1 x does not fit
      {{640, 350}, {1920, 1050}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.room.width << "x" << c.room.height);
    EXPECT_EQ(pc::WholeFactor(c.frame, c.room), c.factor);
  }
}

TEST(TerminalPicture, NoRoomATerminalTellsOfTakesThePicturePastTheCeiling) {
  struct Case {
    const char* name;
    PixelSize frame, room;
    pc::PictureFit fit;
  };
  const Case cases[] = {
      {"VGA in the largest text area told", {640, 480}, {65535, 65535}, {8, {5120, 3840}}},
      {"Hercules in the largest text area told, in its monitor's shape", {720, 348}, {65535, 65535}, {8, {5760, 4320}}},
      {"VGA where 9 x would just fit", {640, 480}, {5760, 4320}, {8, {5120, 3840}}},
      {"a frame whose 8 x would pass 8192 a side", {1200, 900}, {65535, 65535}, {6, {7200, 5400}}},
      {"a frame wider than 8192, shrunk to it", {9000, 100}, {65535, 65535}, {0, {8192, 91}}},
      {"a room of 1 x and a little", {640, 480}, {1279, 959}, {1, {640, 480}}},
      {"no pixels told: the frame as it is", {640, 480}, {0, 0}, {1, {640, 480}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const pc::PictureFit fit = pc::FitForRoom(c.frame, c.room);
    EXPECT_EQ(fit.factor, c.fit.factor);
    EXPECT_EQ(fit.size, c.fit.size);
    EXPECT_LE(std::max(fit.size.width, fit.size.height), pc::LargestPictureSide);
    EXPECT_LE(fit.factor, pc::LargestFactor);
  }
}

TEST(TerminalPicture, EnlargedEachSourcePixelIsAUniformBlock) {
  const pc::Framebuffer frame = display_test::Noise(8, 6, 16, 5);
  struct Case {
    PixelSize room, size;
  };
  const Case cases[] = {
      {{17, 13}, {16, 12}}, {{24, 18}, {24, 18}}, {{8, 6}, {8, 6}}, {{100, 6}, {8, 6}}, {{0, 0}, {8, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.room.width << "x" << c.room.height);
    const pc::TerminalPicture picture = PictureForRoom(frame, pc::ModePalette(16), c.room);
    ASSERT_EQ(picture.frame.width, c.size.width);
    ASSERT_EQ(picture.frame.height, c.size.height);
    const int factor = c.size.width / frame.width;
    for (int y = 0; y < c.size.height; ++y)
      for (int x = 0; x < c.size.width; ++x)
        ASSERT_EQ(display_test::Get(picture.frame, x, y), display_test::Get(frame, x / factor, y / factor))
            << x << "," << y;
    EXPECT_TRUE(std::equal(picture.colours.begin(), picture.colours.end(), pc::ModePalette(16).begin()));
  }
}

TEST(TerminalPicture, ShrunkEachPixelIsTheAverageOfTheAreaItCovers) {
  // Black, white and light red, three pixels in two: each shown pixel covers one and a half.
  pc::Framebuffer frame = Filled(3, 1, 16);
  Put(frame, 1, 0, 15);
  Put(frame, 2, 0, 12);
  const pc::TerminalPicture picture = PictureForRoom(frame, pc::ModePalette(16), {2, 1});
  const auto shown = Shown(picture);
  ASSERT_EQ(shown.width, 2);
  EXPECT_EQ(shown.At(0, 0), (display_test::RgbImage::Pixel{85, 85, 85}));     // (2 black + 1 white) / 3
  EXPECT_EQ(shown.At(1, 0), (display_test::RgbImage::Pixel{255, 142, 142}));  // (1 white + 2 light red) / 3
  EXPECT_LE(picture.frame.colours, pc::MostPictureColours);
}

TEST(TerminalPicture, ShrunkShadesAreCloseToTheAreaAverageAndWholeAreasKeepTheirColour) {
  struct Case {
    const char* name;
    pc::Framebuffer frame;
    PixelSize room;
    double most, mean;  // levels from the area average
  };
  const Case cases[] = {
      {"a WatchTower into 640 x 400", display_test::WatchTowerGrid(), {640, 384}, 4, 0.5},
      {"a WatchTower into xterm's 80 x 25 of 6 x 13", display_test::WatchTowerGrid(), {480, 312}, 4, 0.5},
      {"two colours into a third", display_test::Noise(300, 200, 2, 9), {100, 70}, 2, 0.5},
      // Every pixel its own mixture of sixteen colours: 240 registers spread over the whole
      // colour cube are some 40 levels apart.
      {"noise of sixteen colours", display_test::Noise(640, 480, 16, 4), {512, 384}, 48, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const pc::TerminalPicture picture = PictureForRoom(c.frame, pc::ModePalette(c.frame.colours), c.room);
    const PixelSize size = pc::FitWithin({c.frame.width, c.frame.height}, c.room);
    ASSERT_EQ(picture.frame.width, size.width);
    ASSERT_EQ(picture.frame.height, size.height);
    EXPECT_LE(picture.colours.size(), static_cast<std::size_t>(pc::MostPictureColours));
    EXPECT_TRUE(std::equal(pc::ModePalette(c.frame.colours).begin(), pc::ModePalette(c.frame.colours).end(),
                           picture.colours.begin()))
        << "the mode's colours keep their registers";
    const Distance distance = FromAreaAverages(picture, c.frame);
    EXPECT_LE(distance.most, c.most);
    EXPECT_LE(distance.mean, c.mean);
  }
}

TEST(TerminalPicture, ShrunkThinLinesStayAsShadesAndTheBackgroundStays) {
  // One-pixel white lines every 40 pixels, shrunk to about two thirds: each still lights its
  // column at a third of white or more, where the commonest colour would often have lost it.
  pc::Framebuffer frame = Filled(640, 480, 16);
  for (int x = 0; x < 640; x += 40)
    for (int y = 0; y < 480; ++y) Put(frame, x, y, 15);
  const pc::TerminalPicture picture = PictureForRoom(frame, pc::ModePalette(16), {416, 312});
  const auto shown = Shown(picture);
  ASSERT_EQ(shown.width, 416);
  for (int x = 0; x < 640; x += 40) {
    const int column = x * 416 / 640;
    EXPECT_GE(shown.At(column, 100).red, 255 / 3) << "the line at " << x;
    EXPECT_EQ(shown.At(column, 100), shown.At(column, 200)) << "the line at " << x << " is one shade down its length";
  }
  EXPECT_EQ(display_test::Get(picture.frame, 13, 100), 0) << "between the lines the background keeps its register";
}

// EGA's 640 x 350 and Hercules' 720 x 348 filled the 4:3 monitor with tall pixels: shown 4:3,
// each column repeated the factor's times and each row one of the two heights nearest the
// factor times 4:3 over the mode's shape, in order, none dropped; shrunk by area in that shape
// when even 1 x does not fit.
TEST(TerminalPicture, TallPixelsAreShownInTheMonitorsShape) {
  struct Case {
    const char* name;
    PixelSize frame, room, size;
    bool shrunk;
  };
  const Case cases[] = {
      {"EGA at 1 x", {640, 350}, {800, 480}, {640, 480}, false},
      {"EGA where no pixels are told", {640, 350}, {0, 0}, {640, 480}, false},
      {"EGA at 2 x", {640, 350}, {1400, 960}, {1280, 960}, false},
      {"EGA into 640 x 384", {640, 350}, {640, 384}, {512, 384}, true},
      {"Hercules at 1 x", {720, 348}, {800, 576}, {720, 540}, false},
      {"Hercules at 3 x", {720, 348}, {2200, 1650}, {2160, 1620}, false},
      {"Hercules into 800 x 480", {720, 348}, {800, 480}, {640, 480}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const pc::Framebuffer frame = display_test::Noise(c.frame.width, c.frame.height, 2, 11);
    const pc::TerminalPicture picture = PictureForRoom(frame, pc::ModePalette(2), c.room);
    ASSERT_EQ(PixelSize(picture.frame.width, picture.frame.height), c.size);
    if (c.shrunk) {
      const Distance distance = FromAreaAverages(picture, frame);
      EXPECT_LE(distance.most, 4);
      EXPECT_LE(distance.mean, 0.5);
      continue;
    }
    const int factor = c.size.width / c.frame.width;
    const double rows_per_row = static_cast<double>(c.size.height) / c.frame.height;
    int source = 0, height = 0;
    for (int y = 0; y < c.size.height; ++y) {
      const auto row_is = [&](int row) {
        for (int x = 0; x < c.size.width; ++x)
          if (display_test::Get(picture.frame, x, y) != display_test::Get(frame, x / factor, row)) return false;
        return true;
      };
      if (!row_is(source)) {
        ASSERT_TRUE(source + 1 < c.frame.height && row_is(source + 1)) << "shown row " << y << " is not the next row";
        ASSERT_NEAR(height, rows_per_row, 1.0) << "the height of row " << source;
        ++source;
        height = 0;
      }
      ++height;
    }
    EXPECT_EQ(source, c.frame.height - 1) << "every row shown";
    EXPECT_NEAR(height, rows_per_row, 1.0) << "the height of the last row";
  }
}

}  // namespace
