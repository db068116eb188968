#include "platform/display/text_area.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using pc::LargestTextAreaSide;
using pc::PixelSize;
using Size = pc::TerminalPort::Size;

TEST(TextAreaSize, IsTheKernelsPixelsOrTheCellTimesTheCellsWithinBounds) {
  struct Case {
    const char* what;
    Size size;
    std::optional<PixelSize> cell;
    int pixel_width, pixel_height;
  };
  const Case cases[] = {
      {"the kernel's own count", {80, 25, 800, 500}, PixelSize{9, 18}, 800, 500},
      {"no cell told", {80, 25, 0, 0}, std::nullopt, 0, 0},
      {"the cell times the cells", {80, 25, 0, 0}, PixelSize{9, 18}, 720, 450},
      {"the kernel knows one side only", {80, 25, 800, 0}, PixelSize{9, 18}, 720, 450},
      {"just within the bound", {65535, 1, 0, 0}, PixelSize{1, 65535}, 65535, 65535},
      {"very many columns and a huge cell",
       {21475, 25, 0, 0},
       PixelSize{100000, 100000},
       LargestTextAreaSide,
       LargestTextAreaSide},
      {"the most a window size holds, in huge cells",
       {65535, 65535, 0, 0},
       PixelSize{100000, 100000},
       LargestTextAreaSide,
       LargestTextAreaSide},
      {"one side huge", {80, 25, 0, 0}, PixelSize{100000, 16}, LargestTextAreaSide, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Size area = pc::TextAreaSize(c.size, c.cell);
    EXPECT_EQ(area.columns, c.size.columns);
    EXPECT_EQ(area.rows, c.size.rows);
    EXPECT_EQ(area.pixel_width, c.pixel_width);
    EXPECT_EQ(area.pixel_height, c.pixel_height);
  }
}

}  // namespace
