#include "platform/display/text_area.h"

#include <algorithm>

namespace pc {

namespace {

int Side(int cells, int cell_pixels) {
  const long long pixels = static_cast<long long>(std::max(cells, 0)) * std::max(cell_pixels, 0);
  return static_cast<int>(std::min<long long>(pixels, LargestTextAreaSide));
}

}  // namespace

TerminalPort::Size TextAreaSize(TerminalPort::Size size, std::optional<PixelSize> cell) {
  if ((size.pixel_width > 0 && size.pixel_height > 0) || !cell) return size;
  size.pixel_width = Side(size.columns, cell->width);
  size.pixel_height = Side(size.rows, cell->height);
  return size;
}

}  // namespace pc
