// Reading a picture off the framebuffer as a person sees it: grids of cells with thin or thick
// borders, letters compared by their glyph bitmaps, the title, the marks, and nothing else.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/graph/kernel_display.h"

namespace viewer_test {

// Which pixels of a frame are set (any colour but 0), or are to be looked at.
class Mask {
 public:
  Mask(int width, int height) : width_(width), height_(height), bits_(static_cast<std::size_t>(width * height)) {}
  static Mask Of(const pc::Framebuffer& frame);
  // The pixels of `frame` in exactly `colour`.
  static Mask OfColour(const pc::Framebuffer& frame, unsigned colour);

  bool operator()(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_ && bits_[Index(x, y)]; }
  void Set(int x, int y) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) bits_[Index(x, y)] = true;
  }
  void SetBox(int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) Set(x, y);
  }
  int width() const { return width_; }
  int height() const { return height_; }
  int Count() const;

 private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y * width_ + x); }
  int width_;
  int height_;
  std::vector<bool> bits_;
};

// The 8 x 8 pixels from (x, y), row by row, bit 63 the top-left one.
std::uint64_t Bitmap8x8(const Mask& set, int x, int y);

// What the kernel draws for text in a mode of its own, looked at afterwards: the bitmap of each
// capital letter at size 1, and a whole line of text. Opens and closes graphics on `driver`.
std::map<char, std::uint64_t> CapitalGlyphs(int driver, int mode);
Mask RenderedText(int driver, int mode, int x, int y, int size, const std::string& text);

// A grid of 20-pixel cells with its top-left corner at (x, y). `cells` has one string per row:
// ' ' no cell, '.' a cell with thin borders, '#' a cell with thick borders. A border is thick
// when a cell on either side of it is.
struct GridLayout {
  int x;
  int y;
  std::vector<std::string> cells;
};

// Every border of every cell at its midpoint: 1 pixel wide for thin, 3 for thick.
testing::AssertionResult BordersAre(const Mask& set, const GridLayout& grid);
// The letter of each cell (' ' none, '*' not looked at) stands 7 pixels in from the cell's corner, exactly as the
// glyph book draws it.
testing::AssertionResult LettersAre(const Mask& set, const GridLayout& grid, const std::vector<std::string>& letters,
                                    const std::map<char, std::uint64_t>& glyphs);
// Adds to `explained` each cell's borders (3 pixels wide) and its letter box.
void ExplainGrid(Mask& explained, const GridLayout& grid);
// No pixel is set outside the explained ones.
testing::AssertionResult NothingElse(const Mask& set, const Mask& explained);

}  // namespace viewer_test
