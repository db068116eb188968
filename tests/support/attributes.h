// The PC text attributes of the kit's colour schemes, as a test expects to read them off a
// screen: written out here, apart from the screen kit that sets them.
#pragma once

#include <cstdint>

namespace test_support {

inline constexpr std::uint8_t StartUp = 0x07;  // light grey on black: the console's colours at start-up
inline constexpr std::uint8_t Normal = 0x02;   // green on black: labels, blanks, everything after a drawing
inline constexpr std::uint8_t Bright = 0x0A;   // the normal colours with high intensity: headings, a highlight
inline constexpr std::uint8_t Inverse = 0x70;  // black on light grey: names and the title field
inline constexpr std::uint8_t Blink = 0x82;    // blinking green on black: the page prompt

}  // namespace test_support
