#include "platform/display/terminal_picture.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/display/shade_registers.h"

namespace pc {

namespace {

// What one shown pixel takes of the source pixels along one side: the source pixel and how much
// of it. Lengths are in units of 1 / `to` of a source pixel, so that a shown pixel covers `from`
// units whole: shares are exact integers.
struct Share {
  int source;
  int length;
};

std::vector<std::vector<Share>> Shares(int to, int from) {
  std::vector<std::vector<Share>> shares(static_cast<std::size_t>(to));
  for (int i = 0; i < to; ++i) {
    const long long low = static_cast<long long>(i) * from, high = low + from;
    for (long long s = low / to; s * to < high; ++s) {
      const long long length = std::min(high, (s + 1) * to) - std::max(low, s * to);
      shares[static_cast<std::size_t>(i)].push_back({static_cast<int>(s), static_cast<int>(length)});
    }
  }
  return shares;
}

PixelSize WithinCeiling(PixelSize room) {
  return {std::min(room.width, LargestPictureSide), std::min(room.height, LargestPictureSide)};
}

}  // namespace

int WholeFactor(PixelSize frame, PixelSize room) {
  if (frame.width <= 0 || frame.height <= 0) return 0;
  room = WithinCeiling(room);
  return std::min(LargestFactor, std::min(room.width / frame.width, room.height / frame.height));
}

PictureFit FitForRoom(PixelSize frame, PixelSize room) {
  const PixelSize shape = MonitorShape(frame);
  if (room.width <= 0 || room.height <= 0) return {1, shape};
  const int factor = WholeFactor(shape, room);
  if (factor > 0) return {factor, {shape.width * factor, shape.height * factor}};
  return {0, FitWithin(shape, WithinCeiling(room))};
}

TerminalPicture ShrinkWithShades(const Framebuffer& frame, std::span<const Rgb> palette, PixelSize size) {
  const auto columns = Shares(size.width, frame.width);
  const auto rows = Shares(size.height, frame.height);
  const long long whole = static_cast<long long>(frame.width) * frame.height;  // a shown pixel's area
  std::vector<Rgb> averages;
  averages.reserve(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height));
  for (const auto& row_shares : rows) {
    for (const auto& column_shares : columns) {
      std::array<long long, 3> sums{};
      for (const Share& row : row_shares) {
        const std::uint8_t* line =
            frame.pixels.data() + static_cast<std::size_t>(row.source) * static_cast<std::size_t>(frame.width);
        for (const Share& column : column_shares) {
          const Rgb colour = palette[line[column.source]];
          const long long area = static_cast<long long>(row.length) * column.length;
          sums[0] += area * colour.red;
          sums[1] += area * colour.green;
          sums[2] += area * colour.blue;
        }
      }
      const auto level = [&](std::size_t channel) {
        return static_cast<std::uint8_t>((sums[channel] + whole / 2) / whole);
      };
      averages.push_back({level(0), level(1), level(2)});
    }
  }
  ShadedPixels shaded = ChooseShadeRegisters(averages, palette, MostPictureColours);
  TerminalPicture picture;
  picture.frame = {size.width, size.height, static_cast<int>(shaded.registers.size()), std::move(shaded.pixels)};
  picture.colours = std::move(shaded.registers);
  return picture;
}

}  // namespace pc
