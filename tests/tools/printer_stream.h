// Printer streams built the way the viewer sends its dumps, for the tests of lpt2png.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <vector>

namespace printer_stream {

using Bytes = std::vector<std::uint8_t>;

inline void Append(Bytes& to, const Bytes& bytes) { to.insert(to.end(), bytes.begin(), bytes.end()); }

// One band: ESC "L" nL nH, the column bytes, ESC "3" 24 LF.
inline Bytes Band(const Bytes& columns) {
  const auto n = columns.size();
  Bytes band = {0x1B, 0x4C, static_cast<std::uint8_t>(n % 256), static_cast<std::uint8_t>(n / 256)};
  Append(band, columns);
  Append(band, {0x1B, 0x33, 0x18, 0x0A});
  return band;
}

// A band of `width` columns that are all `column`.
inline Bytes Band(int width, std::uint8_t column) { return Band(Bytes(static_cast<std::size_t>(width), column)); }

using Screen = std::function<bool(int x, int y)>;  // true: the pixel is not colour 0

// The dump of a `width` x `height` screen: bands of 8 rows, bit 7 the top row, rows below the
// screen blank.
inline Bytes DumpOf(int width, int height, const Screen& lit) {
  Bytes dump;
  for (int y = 0; y < height; y += 8) {
    Bytes columns;
    for (int x = 0; x < width; ++x) {
      std::uint8_t column = 0;
      for (int row = 0; row < 8; ++row)
        if (y + row < height && lit(x, y + row)) column = static_cast<std::uint8_t>(column | (0x80 >> row));
      columns.push_back(column);
    }
    Append(dump, Band(columns));
  }
  return dump;
}

// A picture as the viewer frames it, with something inside that is not the same in any two
// rows or columns.
inline Screen FramedPicture(int width, int height) {
  return
      [=](int x, int y) { return x == 0 || y == 0 || x == width - 1 || y == height - 1 || (x * 7 + y * 3) % 11 == 0; };
}

// An open file that holds `stream`, to be read from its start.
inline int MemoryFile(const Bytes& stream) {
  const int fd = memfd_create("LPT1", MFD_CLOEXEC);
  if (fd < 0 || write(fd, stream.data(), stream.size()) != static_cast<ssize_t>(stream.size()) ||
      lseek(fd, 0, SEEK_SET) != 0)
    std::abort();
  return fd;
}

}  // namespace printer_stream
