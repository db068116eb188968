#include "tools/lpt2png/band.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace lpt2png {

namespace {

constexpr std::uint8_t BitImage = 0x4C;  // "L", 120 dots per inch
constexpr std::size_t HeaderSize = 4;    // ESC "L" nL nH
constexpr std::array<std::uint8_t, 4> Trailer = {0x1B, 0x33, 0x18, 0x0A};
constexpr const char* TrailerName = "the band trailer ESC \"3\" 24 LF (1B 33 18 0A)";
static_assert(HeaderSize + MostColumns + Trailer.size() <= InputWindow::MostAhead,
              "the widest band is looked at whole");

std::string Hex(std::size_t value, int digits) {
  char text[24];
  std::snprintf(text, sizeof text, "%0*zX", digits, value);
  return text;
}

Damage DamageAt(std::size_t offset, const std::string& what) { return {offset, OffsetName(offset) + ": " + what}; }

}  // namespace

std::string OffsetName(std::size_t offset) {
  return "offset " + std::to_string(offset) + " (0x" + Hex(offset, 1) + ")";
}

std::string OffsetsName(std::size_t first, std::size_t last) {
  return "offsets " + std::to_string(first) + " to " + std::to_string(last) + " (0x" + Hex(first, 1) + " to 0x" +
         Hex(last, 1) + ")";
}

BandReading ReadBand(InputWindow& window) {
  BandReading band;
  const std::size_t offset = window.Offset();
  band.offset = offset;
  auto bytes = window.Ahead(HeaderSize);
  const auto found = [&](std::size_t at) { return ", found " + Hex(bytes[at], 2); };

  if (bytes[0] != Esc) {
    band.damage = DamageAt(offset, "expected ESC (1B) to start a band" + found(0));
    return band;
  }
  if (bytes.size() > 1 && bytes[1] != BitImage) {
    band.damage = DamageAt(offset + 1, "expected the bit-image command \"L\" (4C) after ESC" + found(1));
    return band;
  }
  if (bytes.size() < HeaderSize) {
    band.damage = DamageAt(offset + bytes.size(), "the input ends inside a band header");
    return band;
  }
  const int width = bytes[2] + 256 * bytes[3];
  if (width == 0) {
    band.damage = DamageAt(offset + 2, "a band of 0 columns");
    return band;
  }
  if (width > MostColumns) {
    band.damage = DamageAt(offset + 2, "a band of " + std::to_string(width) + " columns, wider than the " +
                                           std::to_string(MostColumns) + " a printer takes at 120 dots per inch");
    return band;
  }
  band.width = width;

  const std::size_t columns = static_cast<std::size_t>(width);
  const std::size_t trailer_at = HeaderSize + columns;
  bytes = window.Ahead(trailer_at + Trailer.size());
  if (bytes.size() < trailer_at) {
    band.damage = DamageAt(offset + bytes.size(), "the input ends after " + std::to_string(bytes.size() - HeaderSize) +
                                                      " of the " + std::to_string(columns) +
                                                      " column bytes of the band at offset " + std::to_string(offset));
    return band;
  }
  band.columns = bytes.subspan(HeaderSize, columns);
  for (std::size_t at = trailer_at; at < trailer_at + Trailer.size(); ++at) {
    if (at == bytes.size()) {
      band.damage = DamageAt(offset + at, std::string("the input ends before ") + TrailerName);
      return band;
    }
    if (bytes[at] != Trailer[at - trailer_at]) {
      band.damage = DamageAt(offset + at, std::string("expected ") + TrailerName + found(at));
      return band;
    }
  }
  band.size = bytes.size();
  return band;
}

bool TopRowFull(std::span<const std::uint8_t> columns) {
  return std::all_of(columns.begin(), columns.end(), [](std::uint8_t column) { return (column & TopRow) != 0; });
}

}  // namespace lpt2png
