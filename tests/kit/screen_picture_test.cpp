// The README's text screens as pictures: colours, glyphs, frames that join, and cells that cannot
// be drawn.
#include "tools/picture_makers/screen_picture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

namespace {

using picture_makers::CellHeight;
using picture_makers::CellWidth;
using picture_makers::DrawTextPicture;
using picture_makers::ReadPng;
using picture_makers::RgbImage;
using picture_makers::TextCell;
using picture_makers::TextPicture;
using picture_makers::WritePng;

constexpr pc::Rgb Black{0x00, 0x00, 0x00};
constexpr pc::Rgb Green{0x00, 0xAA, 0x00};
constexpr pc::Rgb LightGreen{0x55, 0xFF, 0x55};
constexpr pc::Rgb LightGrey{0xAA, 0xAA, 0xAA};
constexpr pc::Rgb Blue{0x00, 0x00, 0xAA};
constexpr pc::Rgb Yellow{0xFF, 0xFF, 0x55};

TextPicture Row(std::initializer_list<TextCell> cells) { return {static_cast<int>(cells.size()), 1, cells}; }

// Every pixel of a cell, counted by colour.
int Count(const RgbImage& image, int column, pc::Rgb colour) {
  int count = 0;
  for (int y = 0; y < CellHeight; ++y) {
    for (int x = column * CellWidth; x < (column + 1) * CellWidth; ++x) count += image.At(x, y) == colour;
  }
  return count;
}

TEST(ScreenPicture, CellsShowTheirAttributesColours) {
  struct Case {
    int attribute;
    pc::Rgb ink, paper;
  };
  // Normal, intense, inverse, a coloured background, and blink drawn in its visible phase.
  for (const Case& c : {Case{0x02, Green, Black}, Case{0x0A, LightGreen, Black}, Case{0x70, Black, LightGrey},
                        Case{0x1E, Yellow, Blue}, Case{0x82, Green, Black}}) {
    SCOPED_TRACE(c.attribute);
    const RgbImage image = DrawTextPicture(Row({{'M', c.attribute}, {' ', c.attribute}}));
    ASSERT_EQ(image.width, 2 * CellWidth);
    ASSERT_EQ(image.height, CellHeight);
    const int ink = Count(image, 0, c.ink);
    EXPECT_GT(ink, 10);
    EXPECT_EQ(ink + Count(image, 0, c.paper), CellWidth * CellHeight);
    EXPECT_EQ(Count(image, 1, c.paper), CellWidth * CellHeight);
  }
}

TEST(ScreenPicture, GlyphsAreTheFontsInDoubleHeight) {
  const RgbImage image = DrawTextPicture(Row({{'I', 0x07}, {'-', 0x07}, {0x0F, 0x07}}));
  for (int column = 0; column < 3; ++column) {
    for (int y = 0; y < CellHeight; y += 2) {
      for (int x = column * CellWidth; x < (column + 1) * CellWidth; ++x) {
        EXPECT_EQ(image.At(x, y), image.At(x, y + 1)) << "x " << x << " y " << y;
      }
    }
  }
  // The sun and the letters differ, and each has ink.
  EXPECT_GT(Count(image, 2, LightGrey), 0);
  EXPECT_NE(Count(image, 0, LightGrey), Count(image, 1, LightGrey));
}

TEST(ScreenPicture, FrameLinesJoinFromCellToCell) {
  // ┌─┐ over │ │ over └─┘: the line crosses every edge between two cells that it joins.
  TextPicture frame{3, 3, {}};
  for (const int code : {0xDA, 0xC4, 0xBF, 0xB3, 0x20, 0xB3, 0xC0, 0xC4, 0xD9}) frame.cells.push_back({code, 0x0A});
  const RgbImage image = DrawTextPicture(frame);
  const int w = CellWidth;
  const int h = CellHeight;
  for (const int y : {h / 2, 2 * h + h / 2 - 1}) {  // the top and bottom lines, across both edges
    for (const int x : {w - 1, w, 2 * w - 1, 2 * w}) EXPECT_EQ(image.At(x, y), LightGreen) << x << "," << y;
  }
  for (const int x : {w / 2 - 1, 2 * w + w / 2}) {  // the sides, across both edges
    for (const int y : {h - 1, h, 2 * h - 1, 2 * h}) EXPECT_EQ(image.At(x, y), LightGreen) << x << "," << y;
  }
  // No arm reaches out of the frame: the corners' outer edges and the middle stay black.
  EXPECT_EQ(image.At(0, 0), Black);
  EXPECT_EQ(image.At(3 * w - 1, 3 * h - 1), Black);
  EXPECT_EQ(Count(DrawTextPicture({1, 1, {frame.cells[4]}}), 0, Black), w * h);
}

TEST(ScreenPicture, RefusesCellsItCannotDraw) {
  EXPECT_THROW(DrawTextPicture(Row({{0xDB, 0x07}})), std::invalid_argument);  // full block
  EXPECT_THROW(DrawTextPicture(Row({{'A', -1}})), std::invalid_argument);     // no PC attribute
}

TEST(ScreenPicture, PngFilesKeepEveryPixel) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("screen_picture_test." + std::to_string(getpid()) + ".png");
  const RgbImage image = DrawTextPicture(Row({{'W', 0x1E}, {0xC4, 0x70}, {0x0F, 0x0A}}));
  WritePng(path, image);
  const RgbImage read = ReadPng(path);
  std::filesystem::remove(path);
  EXPECT_EQ(read.width, image.width);
  EXPECT_EQ(read.height, image.height);
  EXPECT_EQ(read.samples, image.samples);
  EXPECT_THROW(ReadPng(path), std::runtime_error);
  EXPECT_THROW(WritePng("/nonexistent-folder/picture.png", image), std::runtime_error);
}

}  // namespace
