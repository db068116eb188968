#include "platform/display/kitty_display.h"

#include "platform/display/kitty_encoder.h"

namespace pc {

namespace {

constexpr std::string_view SaveCursor =
    "\x1b"
    "7";
constexpr std::string_view RestoreCursor =
    "\x1b"
    "8";
constexpr std::string_view CursorHome = "\x1b[H";

}  // namespace

void KittyDisplay::Image(const Framebuffer& picture, std::span<const Rgb> colours, PixelSize size,
                         const ImageBytes& write) const {
  write(SaveCursor);
  write(CursorHome);
  kitty::Place(picture, colours, size, write);
  write(RestoreCursor);
}

std::string KittyDisplay::Removal() const { return kitty::Delete(); }

}  // namespace pc
