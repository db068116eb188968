#include "platform/display/sixel_display.h"

#include "platform/display/sixel_encoder.h"

namespace pc {

namespace {

constexpr std::string_view CursorHome = "\x1b[H";
constexpr int BandRows = 6;

}  // namespace

PixelSize SixelDisplay::Room(const TerminalPort::Size& size) const {
  const PixelSize room = AboveTheLastRow(size);
  return {room.width, room.height / BandRows * BandRows};
}

void SixelDisplay::Image(const Framebuffer& picture, std::span<const Rgb> colours, int factor,
                         const ImageBytes& write) const {
  write(CursorHome);
  sixel::Encode(picture, colours, factor, write);
}

}  // namespace pc
