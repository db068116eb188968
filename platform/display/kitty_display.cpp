#include "platform/display/kitty_display.h"

#include "platform/display/kitty_encoder.h"

namespace pc {

namespace {

constexpr std::string_view SaveCursor = "\x1b" "7";
constexpr std::string_view RestoreCursor = "\x1b" "8";
constexpr std::string_view CursorHome = "\x1b[H";

}  // namespace

std::string KittyDisplay::Image(const Framebuffer& picture, std::span<const Rgb> colours) const {
  std::string out(SaveCursor);
  out += CursorHome;
  out += kitty::Place(picture, colours);
  out += RestoreCursor;
  return out;
}

std::string KittyDisplay::Removal() const { return kitty::Delete(); }

}  // namespace pc
