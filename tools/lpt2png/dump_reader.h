// Reads the printer file back into its dumps. A dump is a run of Epson ESC/P bit-image bands,
// each:
//   1B 4C nL nH     ESC "L": n = nL + 256 nH columns of double-density bit image
//   n column bytes  left to right; bit 7 is the band's top row, bit 0 its eighth
//   1B 33 18 0A     ESC "3" 24 (line spacing of 8 dots), then a line feed
// Nothing separates two dumps, so a band starts a new dump when its width differs from the band
// before it, or when its top row is set in every column (the frame around every picture makes
// each dump's first band so).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tools/lpt2png/paper.h"

namespace printout {

struct Dump {
  std::size_t offset = 0;  // of its first band in the stream
  int bands = 0;
  Paper paper;
  bool whole = true;  // false: the input is damaged within it, and `paper` holds its whole bands
};

// The first bytes of the stream that are not part of a valid dump.
struct Damage {
  std::size_t offset = 0;
  std::string message;  // starts by naming the offset
};

struct Printout {
  // In print order. Only the last can be not whole: the dump the damage falls in, when it has
  // whole bands before the damage.
  std::vector<Dump> dumps;
  std::optional<Damage> damage;  // reading stops at the first damage
};

Printout ReadPrintout(std::span<const std::uint8_t> stream);

}  // namespace printout
