// The screen dump: Epson ESC/P bit-image bands, 8 pixel rows each, top to bottom.
//   1B 4C nL nH    ESC "L": a double-density bit image of n = GetMaxX + 1 columns, n taken once
//                  before the first band
//   n bytes        one per column, left to right, as many as GetMaxX + 1 says when the band is
//                  read; bit 7 the band's top row; a set bit prints a dot
//   1B 33 18 0A    ESC "3" 24 (advance by 24/216 inch, the height of 8 dots), line feed
#include <cstdint>

#include "platform/graph/graph.h"
#include "platform/pc/printer.h"
#include "towerview/graphkit/flash.h"
#include "towerview/graphkit/graphkit.h"

namespace towerview {

namespace {

constexpr int BandRows = 8;

// Every colour but 0 prints; rows below the screen, in a last band cut short, print nothing.
std::uint8_t ColumnByte(int x, int y, int last_row) {
  std::uint16_t sum = 0;
  for (std::int16_t b = 0; b < BandRows; ++b) {
    if (y + b <= last_row && graph::GetPixel(x, y + b) != 0) sum += PinWeight(b);
  }
  return static_cast<std::uint8_t>(sum);
}

}  // namespace

std::uint16_t PinWeight(std::int16_t Row) {
  if (Row < 0 || Row > 7) return 0;
  return static_cast<std::uint16_t>(128 >> Row);
}

void DumpScreenToPrinter() {
  FlashScreen();

  const int n = graph::GetMaxX() + 1;
  const auto nL = static_cast<std::uint8_t>(n % 256);
  const auto nH = static_cast<std::uint8_t>(n / 256);
  // The band count and each band's columns and rows follow the screen's bounds as asked when
  // the band is read, while every band header repeats the width asked first; the screen does
  // not change during a dump, so the two agree.
  for (std::int16_t y = 0; y < graph::GetMaxY() + 1; y += BandRows) {
    pc::Printer().Write("\x1b\x4c");
    pc::Printer().Write(nL);
    pc::Printer().Write(nH);
    const int last_column = graph::GetMaxX();
    const int last_row = graph::GetMaxY();
    for (int x = 0; x <= last_column; ++x) pc::Printer().Write(ColumnByte(x, y, last_row));
    pc::Printer().Write("\x1b\x33\x18\x0a");
  }
  // The dump is whole in the file before the picture goes on.
  pc::Printer().Flush();
}

}  // namespace towerview
