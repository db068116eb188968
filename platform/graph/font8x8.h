// The kernel's default font: an 8 x 8 bitmap for every printable ASCII character.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

inline constexpr int GlyphSize = 8;

// Row 0 is the top; bit 7 of a row is its leftmost pixel. Characters outside printable ASCII
// (32..126) have no glyph and give eight empty rows.
std::array<std::uint8_t, GlyphSize> Glyph8x8(char character);

}  // namespace pc
