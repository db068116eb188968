#include "platform/display/palette.h"

#include <array>
#include <cstddef>

namespace pc {

namespace {

// The adapters' default palette registers: the IBM PC's RGBI colours, low intensity at two
// thirds (0xAA) and high intensity adding one third (0x55); the monitor turns dark yellow into
// brown by halving its green.
constexpr std::array<Rgb, 16> StandardColours = {{
    {0x00, 0x00, 0x00},  // black
    {0x00, 0x00, 0xAA},  // blue
    {0x00, 0xAA, 0x00},  // green
    {0x00, 0xAA, 0xAA},  // cyan
    {0xAA, 0x00, 0x00},  // red
    {0xAA, 0x00, 0xAA},  // magenta
    {0xAA, 0x55, 0x00},  // brown
    {0xAA, 0xAA, 0xAA},  // light grey
    {0x55, 0x55, 0x55},  // dark grey
    {0x55, 0x55, 0xFF},  // light blue
    {0x55, 0xFF, 0x55},  // light green
    {0x55, 0xFF, 0xFF},  // light cyan
    {0xFF, 0x55, 0x55},  // light red
    {0xFF, 0x55, 0xFF},  // light magenta
    {0xFF, 0xFF, 0x55},  // yellow
    {0xFF, 0xFF, 0xFF},  // white
}};

// Monochrome adapters (EGA mono, Hercules, the 2-colour CGA and MCGA modes) light a pixel or not.
constexpr std::array<Rgb, 2> MonochromeColours = {{{0x00, 0x00, 0x00}, {0xFF, 0xFF, 0xFF}}};

}  // namespace

std::span<const Rgb> ModePalette(int colours) {
  if (colours <= 2) return MonochromeColours;
  const auto count = static_cast<std::size_t>(colours) < StandardColours.size() ? static_cast<std::size_t>(colours)
                                                                                : StandardColours.size();
  return std::span<const Rgb>(StandardColours).first(count);
}

}  // namespace pc
