#include "platform/display/frame_scaling.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pc {

namespace {

std::size_t At(int x, int y, int width) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
}

Framebuffer Blank(const Framebuffer& frame, PixelSize size) {
  return {size.width, size.height, frame.colours, std::vector<std::uint8_t>(At(0, size.height, size.width))};
}

// The source pixel that index `i` of `to` repeats when `from` is enlarged to `to`.
int Repeated(int i, int to, int from) { return static_cast<int>(static_cast<long long>(i) * from / to); }

// a * b / c without overflow, at least 1.
int Scaled(int a, int b, int c) { return std::max(1, static_cast<int>(static_cast<long long>(a) * b / c)); }

}  // namespace

PixelSize MonitorShape(PixelSize frame) {
  const bool tall_pixels = (frame.width == 640 && frame.height == 350) || (frame.width == 720 && frame.height == 348);
  return tall_pixels ? PixelSize{frame.width, frame.width * 3 / 4} : frame;
}

PixelSize FitWithin(PixelSize image, PixelSize room) {
  if (image.width <= room.width && image.height <= room.height) return image;
  // The side with less room for its length sets the scale.
  const bool width_limits =
      static_cast<long long>(room.width) * image.height <= static_cast<long long>(room.height) * image.width;
  if (width_limits) return {room.width, Scaled(image.height, room.width, image.width)};
  return {Scaled(image.width, room.height, image.height), room.height};
}

Framebuffer Stretch(const Framebuffer& frame, PixelSize size) {
  Framebuffer out = Blank(frame, size);
  const Enlarged image(frame, size);
  std::vector<std::uint8_t> scratch;
  for (int y = 0; y < size.height; ++y)
    std::copy_n(image.Row(y, scratch), size.width,
                out.pixels.begin() + static_cast<std::ptrdiff_t>(At(0, y, size.width)));
  return out;
}

Enlarged::Enlarged(const Framebuffer& frame, PixelSize size) : frame_(frame), size_(size) {
  if (size.width == frame.width) return;
  columns_.reserve(static_cast<std::size_t>(size.width));
  for (int x = 0; x < size.width; ++x) columns_.push_back(Repeated(x, size.width, frame.width));
}

const std::uint8_t* Enlarged::Row(int y, std::vector<std::uint8_t>& scratch) const {
  const std::uint8_t* source = frame_.pixels.data() + At(0, Repeated(y, size_.height, frame_.height), frame_.width);
  if (columns_.empty()) return source;
  scratch.resize(columns_.size());
  std::transform(columns_.begin(), columns_.end(), scratch.begin(), [source](int column) { return source[column]; });
  return scratch.data();
}

PixelSize WindowSize(PixelSize frame, PixelSize desktop) {
  const PixelSize shape = MonitorShape(frame);
  const int factor = std::max(1, std::min(desktop.width / shape.width, desktop.height / shape.height));
  return {shape.width * factor, shape.height * factor};
}

}  // namespace pc
