#include "platform/display/sixel_display.h"

#include <algorithm>

#include "platform/display/sixel_encoder.h"

namespace pc {

namespace {

constexpr std::string_view CursorHome = "\x1b[H";
constexpr int BandRows = 6;

}  // namespace

PixelSize SixelDisplay::Room(const TerminalPort::Size& size) const {
  PixelSize room = AboveTheLastRow(size);
  if (largest_ && room.width > 0 && room.height > 0)
    room = {std::min(room.width, largest_->width), std::min(room.height, largest_->height)};
  return {room.width, room.height / BandRows * BandRows};
}

void SixelDisplay::Image(const Framebuffer& picture, std::span<const Rgb> colours, int factor,
                         const ImageBytes& write) const {
  write(CursorHome);
  sixel::Encode(picture, colours, factor, write);
}

}  // namespace pc
