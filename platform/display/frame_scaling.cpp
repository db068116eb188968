#include "platform/display/frame_scaling.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pc {

namespace {

std::size_t At(int x, int y, int width) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
}

Framebuffer Blank(const Framebuffer& frame, PixelSize size) {
  return {size.width, size.height, frame.colours,
          std::vector<std::uint8_t>(At(0, size.height, size.width))};
}

// The source pixel that index `i` of `to` repeats when `from` is enlarged to `to`.
int Repeated(int i, int to, int from) { return static_cast<int>(static_cast<long long>(i) * from / to); }

// When `from` is shrunk to `to`, source pixel s goes to index s * to / from, where most of it
// lands; index `i` gathers the sources [first, last) that go to it (never empty while shrinking).
struct Span {
  int first;
  int last;
};
int CeilingOf(long long a, int b) { return static_cast<int>((a + b - 1) / b); }
Span Gathered(int i, int to, int from) {
  const int first = CeilingOf(static_cast<long long>(i) * from, to);
  const int last = CeilingOf(static_cast<long long>(i + 1) * from, to);
  return {first, std::max(last, first + 1)};
}

// a * b / c without overflow, at least 1.
int Scaled(int a, int b, int c) {
  return std::max(1, static_cast<int>(static_cast<long long>(a) * b / c));
}

}  // namespace

PixelSize FitWithin(PixelSize image, PixelSize room) {
  if (image.width <= room.width && image.height <= room.height) return image;
  // The side with less room for its length sets the scale.
  const bool width_limits = static_cast<long long>(room.width) * image.height <=
                            static_cast<long long>(room.height) * image.width;
  if (width_limits) return {room.width, Scaled(image.height, room.width, image.width)};
  return {Scaled(image.width, room.height, image.height), room.height};
}

Framebuffer Shrink(const Framebuffer& frame, PixelSize size) {
  Framebuffer out = Blank(frame, size);
  std::array<int, 256> counts{};
  // Only the colours the frame uses are counted: a frame has a few, and every pixel of the
  // shrunk one is a count over them.
  const std::size_t used =
      frame.pixels.empty() ? 1 : std::size_t{*std::max_element(frame.pixels.begin(), frame.pixels.end())} + 1;
  for (int y = 0; y < size.height; ++y) {
    const Span rows = Gathered(y, size.height, frame.height);
    for (int x = 0; x < size.width; ++x) {
      const Span columns = Gathered(x, size.width, frame.width);
      std::fill_n(counts.begin(), used, 0);
      for (int sy = rows.first; sy < rows.last; ++sy)
        for (int sx = columns.first; sx < columns.last; ++sx) ++counts[frame.pixels[At(sx, sy, frame.width)]];
      std::size_t colour = 0;
      for (std::size_t c = 1; c < used; ++c)
        if (counts[c] > counts[colour] || (colour == 0 && counts[c] > 0)) colour = c;
      out.pixels[At(x, y, size.width)] = static_cast<std::uint8_t>(colour);
    }
  }
  return out;
}

Framebuffer Stretch(const Framebuffer& frame, PixelSize size) {
  Framebuffer out = Blank(frame, size);
  std::vector<int> columns;
  columns.reserve(static_cast<std::size_t>(size.width));
  for (int x = 0; x < size.width; ++x) columns.push_back(Repeated(x, size.width, frame.width));
  auto target = out.pixels.begin();
  for (int y = 0; y < size.height; ++y) {
    const int source_row = Repeated(y, size.height, frame.height);
    for (int column : columns) *target++ = frame.pixels[At(column, source_row, frame.width)];
  }
  return out;
}

PixelSize WindowSize(PixelSize frame, PixelSize desktop) {
  const bool tall_pixels = (frame.width == 640 && frame.height == 350) ||
                           (frame.width == 720 && frame.height == 348);
  const PixelSize shape = tall_pixels ? PixelSize{frame.width, frame.width * 3 / 4} : frame;
  const int factor = std::max(1, std::min(desktop.width / shape.width, desktop.height / shape.height));
  return {shape.width * factor, shape.height * factor};
}

}  // namespace pc
