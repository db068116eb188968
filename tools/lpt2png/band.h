// One band of a dump, as the viewer sends it to the printer (Epson ESC/P reference: ESC "L" and
// ESC "3"):
//   1B 4C nL nH     ESC "L": n = nL + 256 nH columns of double-density bit image
//   n column bytes  left to right; bit 7 is the band's top row, bit 0 its eighth
//   1B 33 18 0A     ESC "3" 24 (line spacing of 8 dots), then a line feed
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "tools/lpt2png/input_window.h"

namespace lpt2png {

inline constexpr std::uint8_t Esc = 0x1B;
inline constexpr int RowsPerBand = 8;
inline constexpr std::uint8_t TopRow = 0x80;

// ESC "L" prints 120 dots to the inch, and the widest 9-pin printers, the 136-column wide
// carriage ones, print a line of 13.6 inches: 1,632 dots. A wider band is no printer's.
inline constexpr int MostColumns = 1632;

// Bytes of the stream that are not what a printer would take.
struct Damage {
  std::size_t offset = 0;  // of the first of them
  std::string message;     // starts by naming the offset
};

// "offset 38880 (0x97E0)": how every message names a place in the stream.
std::string OffsetName(std::size_t offset);
// "offsets 0 to 99 (0x0 to 0x63)", both included.
std::string OffsetsName(std::size_t first, std::size_t last);

struct BandReading {
  std::size_t offset = 0;
  std::optional<int> width;               // known once the header is read
  std::span<const std::uint8_t> columns;  // once all are there; valid until the window moves
  std::size_t size = 0;                   // of the band, trailer included, when it is whole
  std::optional<Damage> damage;
};

// The band at the window's offset, as far as it can be read; the window stays where it is. At
// least one byte must be ahead.
BandReading ReadBand(InputWindow& window);

// Whether the band's top row is set in every column, as the frame around every picture makes the
// first band of each dump.
bool TopRowFull(std::span<const std::uint8_t> columns);

}  // namespace lpt2png
