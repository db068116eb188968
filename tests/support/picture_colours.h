// Pictures as a person sees them, for the display tests: a frame in its mode's colours.
#pragma once

#include <span>

#include "platform/display/palette.h"
#include "platform/display/terminal_picture.h"
#include "tests/support/kitty_decoder.h"
#include "tests/support/picture_compare.h"
#include "tests/support/sixel_decoder.h"

namespace display_test {

using sixel_test::InLevels;
using test_support::Alike;
using test_support::RgbImage;

inline RgbImage InColours(const pc::Framebuffer& frame, std::span<const pc::Rgb> colours) {
  RgbImage image{frame.width, frame.height, {}};
  for (const std::uint8_t index : frame.pixels) {
    const pc::Rgb colour = colours[index];
    image.rgb.insert(image.rgb.end(), {colour.red, colour.green, colour.blue});
  }
  return image;
}

inline RgbImage InModeColours(const pc::Framebuffer& frame) { return InColours(frame, pc::ModePalette(frame.colours)); }

inline RgbImage Shown(const pc::TerminalPicture& picture) { return InColours(picture.frame, picture.colours); }

}  // namespace display_test
