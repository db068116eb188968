#include "tools/lpt2png/dump_reader.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace printout {

namespace {

// ESC/P bytes of the viewer's dump (Epson ESC/P reference: ESC "L" and ESC "3").
constexpr std::uint8_t Esc = 0x1B;
constexpr std::uint8_t BitImage = 0x4C;  // "L", 120 dots per inch
constexpr std::size_t HeaderSize = 4;    // ESC "L" nL nH
constexpr std::array<std::uint8_t, 4> Trailer = {0x1B, 0x33, 0x18, 0x0A};
constexpr const char* TrailerName = "the band trailer ESC \"3\" 24 LF (1B 33 18 0A)";
constexpr int RowsPerBand = 8;
constexpr std::uint8_t TopRow = 0x80;

std::string Hex(std::size_t value, int digits) {
  char text[24];
  std::snprintf(text, sizeof text, "%0*zX", digits, value);
  return text;
}

Damage DamageAt(std::size_t offset, const std::string& what) {
  return {offset, "offset " + std::to_string(offset) + " (0x" + Hex(offset, 1) + "): " + what};
}

// A band, as far as it could be read.
struct BandReading {
  std::size_t offset = 0;
  std::optional<int> width;            // known once the header is read
  std::span<const std::uint8_t> data;  // the column bytes there are (all of them when whole)
  std::size_t end = 0;                 // just after the trailer
  std::optional<Damage> damage;
};

BandReading ReadBand(std::span<const std::uint8_t> stream, std::size_t offset) {
  BandReading band;
  band.offset = offset;
  const std::size_t size = stream.size();
  const auto found = [&](std::size_t at) { return ", found " + Hex(stream[at], 2); };

  if (stream[offset] != Esc) {
    band.damage = DamageAt(offset, "expected ESC (1B) to start a band" + found(offset));
    return band;
  }
  if (offset + 1 < size && stream[offset + 1] != BitImage) {
    band.damage =
        DamageAt(offset + 1, "expected the bit-image command \"L\" (4C) after ESC" + found(offset + 1));
    return band;
  }
  if (offset + HeaderSize > size) {
    band.damage = DamageAt(size, "the input ends inside a band header");
    return band;
  }
  const int width = stream[offset + 2] + 256 * stream[offset + 3];
  if (width == 0) {
    band.damage = DamageAt(offset + 2, "a band of 0 columns");
    return band;
  }
  band.width = width;

  const std::size_t data_offset = offset + HeaderSize;
  const std::size_t columns = static_cast<std::size_t>(width);
  band.data = stream.subspan(data_offset, std::min(columns, size - data_offset));
  if (band.data.size() < columns) {
    band.damage = DamageAt(size, "the input ends after " + std::to_string(band.data.size()) + " of the " +
                                     std::to_string(columns) + " column bytes of the band at offset " +
                                     std::to_string(offset));
    return band;
  }

  const std::size_t trailer_offset = data_offset + columns;
  for (std::size_t i = 0; i < Trailer.size(); ++i) {
    const std::size_t at = trailer_offset + i;
    if (at == size) {
      band.damage = DamageAt(size, std::string("the input ends before ") + TrailerName);
      return band;
    }
    if (stream[at] != Trailer[i]) {
      band.damage = DamageAt(at, std::string("expected ") + TrailerName + found(at));
      return band;
    }
  }
  band.end = trailer_offset + Trailer.size();
  return band;
}

// The bands of one dump, gathered until the next dump starts.
struct DumpBands {
  std::size_t offset = 0;
  int width = 0;
  std::vector<std::span<const std::uint8_t>> bands;
};

bool StartsDump(const BandReading& band, const DumpBands& dump) {
  if (*band.width != dump.width) return true;
  const bool all_columns = band.data.size() == static_cast<std::size_t>(dump.width);
  return all_columns && std::all_of(band.data.begin(), band.data.end(),
                                    [](std::uint8_t column) { return (column & TopRow) != 0; });
}

Dump Printed(const DumpBands& dump, bool whole) {
  Dump printed;
  printed.offset = dump.offset;
  printed.bands = static_cast<int>(dump.bands.size());
  printed.whole = whole;
  Paper& paper = printed.paper;
  paper.width = dump.width;
  paper.height = printed.bands * RowsPerBand;
  paper.dots.assign(static_cast<std::size_t>(paper.width) * static_cast<std::size_t>(paper.height), 0);
  for (int b = 0; b < printed.bands; ++b) {
    const auto band = dump.bands[static_cast<std::size_t>(b)];
    for (int row = 0; row < RowsPerBand; ++row) {
      const auto pin = static_cast<std::uint8_t>(TopRow >> row);
      auto* line =
          &paper
               .dots[static_cast<std::size_t>(b * RowsPerBand + row) * static_cast<std::size_t>(paper.width)];
      for (std::size_t x = 0; x < band.size(); ++x) line[x] = (band[x] & pin) != 0 ? 1 : 0;
    }
  }
  return printed;
}

}  // namespace

Printout ReadPrintout(std::span<const std::uint8_t> stream) {
  Printout printout;
  std::optional<DumpBands> current;
  const auto finish = [&](bool whole) {
    if (current && !current->bands.empty()) printout.dumps.push_back(Printed(*current, whole));
    current.reset();
  };

  for (std::size_t at = 0; at < stream.size();) {
    const BandReading band = ReadBand(stream, at);
    // A band whose header could be read tells whether it starts a dump, so the dump before it is
    // whole even when this band is damaged.
    if (band.width && (!current || StartsDump(band, *current))) {
      finish(true);
      current = DumpBands{.offset = band.offset, .width = *band.width, .bands = {}};
    }
    if (band.damage) {
      printout.damage = band.damage;
      finish(false);
      return printout;
    }
    current->bands.push_back(band.data);
    at = band.end;
  }
  finish(true);
  return printout;
}

}  // namespace printout
