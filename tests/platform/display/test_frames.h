// Frames the display tests draw on: plain ones, seeded noise, and a WatchTower-like grid.
#pragma once

#include <cstdint>
#include <random>

#include "platform/graph/kernel_display.h"

namespace display_test {

inline pc::Framebuffer Filled(int width, int height, int colours, std::uint8_t colour = 0) {
  return {width, height, colours, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height), colour)};
}

inline void Put(pc::Framebuffer& frame, int x, int y, int colour) {
  frame.pixels[static_cast<std::size_t>(y * frame.width + x)] = static_cast<std::uint8_t>(colour);
}

inline int Get(const pc::Framebuffer& frame, int x, int y) {
  return frame.pixels[static_cast<std::size_t>(y * frame.width + x)];
}

inline pc::Framebuffer Noise(int width, int height, int colours, unsigned seed) {
  pc::Framebuffer frame = Filled(width, height, colours);
  std::mt19937 random(seed);
  for (auto& pixel : frame.pixels) pixel = static_cast<std::uint8_t>(random() % static_cast<unsigned>(colours));
  return frame;
}

// 12 x 13 cells of 40 x 34 pixels with one-pixel white lines, the middle cross three pixels thick
// in light red, and a blocky yellow 8 x 8 "letter" in every cell, on black.
inline pc::Framebuffer WatchTowerGrid() {
  pc::Framebuffer frame = Filled(640, 480, 16);
  constexpr int Left = 80, Top = 14, CellWidth = 40, CellHeight = 34;
  for (int row = 0; row <= 13; ++row)
    for (int x = Left; x <= Left + 12 * CellWidth; ++x) Put(frame, x, Top + row * CellHeight, 15);
  for (int column = 0; column <= 12; ++column)
    for (int y = Top; y <= Top + 13 * CellHeight; ++y) Put(frame, Left + column * CellWidth, y, 15);
  for (int t = -1; t <= 1; ++t) {
    for (int x = Left; x <= Left + 12 * CellWidth; ++x) Put(frame, x, Top + 6 * CellHeight + t, 12);
    for (int y = Top; y <= Top + 13 * CellHeight; ++y) Put(frame, Left + 6 * CellWidth + t, y, 12);
  }
  std::mt19937 random(7);
  for (int row = 0; row < 13; ++row)
    for (int column = 0; column < 12; ++column)
      for (int gy = 0; gy < 8; ++gy) {
        const unsigned bits = random() & 0xFF;
        for (int gx = 0; gx < 8; ++gx)
          if (bits >> gx & 1) Put(frame, Left + column * CellWidth + 16 + gx, Top + row * CellHeight + 13 + gy, 14);
      }
  return frame;
}

}  // namespace display_test
