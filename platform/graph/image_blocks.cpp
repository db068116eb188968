// Image blocks: a rectangle of the screen saved in the adapter's memory layout and put back with
// a raster operation. Block layout (little-endian):
//
//   width - 1 (2 bytes), height - 1 (2 bytes), then for each row, top to bottom, for each plane
//   0..planes - 1 the row's bytes: pixels left to right, most significant bits first,
//   bits_per_pixel bits each; plane p holds colour bits p * bits_per_pixel and up.
//
// A block must fit one 64 KB segment: ImageSize gives 0 for a larger one, and GetImage then
// refuses to write anything.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/graph/graph.h"
#include "platform/graph/kernel.h"

namespace graph {

namespace {

using kernel::IndexOf;
using kernel::Session;

inline constexpr std::size_t BlockHeaderSize = 4;
inline constexpr std::size_t LargestBlock = 0xFFFF;

struct Layout {
  int planes;
  int bits_per_pixel;     // 1, 2 or 4: a byte holds whole pixels
  std::size_t row_bytes;  // of one plane

  Layout(const Session& session, int width)
      : planes(session.mode.planes),
        bits_per_pixel(session.mode.bits_per_pixel),
        row_bytes((static_cast<std::size_t>(width) * static_cast<std::size_t>(bits_per_pixel) + 7) / 8) {}

  std::size_t BlockSize(int height) const {
    return BlockHeaderSize + static_cast<std::size_t>(height) * BlockRowSize();
  }
  // One row of the block, all its planes.
  std::size_t BlockRowSize() const { return static_cast<std::size_t>(planes) * row_bytes; }

  // Where pixel `x` of the row's plane `plane` sits: the byte, and the shift of its bits in it.
  std::size_t ByteOf(int plane, int x) const {
    return static_cast<std::size_t>(plane) * row_bytes + static_cast<std::size_t>(x * bits_per_pixel / 8);
  }
  int ShiftOf(int x) const { return 8 - bits_per_pixel - (x * bits_per_pixel) % 8; }
  unsigned Mask() const { return (1u << bits_per_pixel) - 1; }

  // Pixel `x`'s colour in a block row, gathered from its planes.
  unsigned PixelOf(const unsigned char* row, int x) const {
    unsigned colour = 0;
    for (int plane = 0; plane < planes; ++plane) {
      colour |= ((row[ByteOf(plane, x)] >> ShiftOf(x)) & Mask()) << (plane * bits_per_pixel);
    }
    return colour;
  }
  // Adds pixel `x`'s colour to a block row whose bits for it are still clear.
  void AddPixel(unsigned char* row, int x, unsigned colour) const {
    for (int plane = 0; plane < planes; ++plane) {
      const unsigned bits = (colour >> (plane * bits_per_pixel)) & Mask();
      row[ByteOf(plane, x)] |= static_cast<unsigned char>(bits << ShiftOf(x));
    }
  }
};

int Word(const unsigned char* bytes) { return bytes[0] | (bytes[1] << 8); }

void PutWord(unsigned char* bytes, int value) {
  bytes[0] = static_cast<unsigned char>(value & 0xFF);
  bytes[1] = static_cast<unsigned char>((value >> 8) & 0xFF);
}

// NOT is cut to the mode's colour bits when the pixel is set. `Bits` is one pixel's colour, or
// eight pixels' side by side, one a byte.
template <typename Bits>
Bits Combine(int op, Bits screen, Bits block) {
  switch (op) {
    case XOR_PUT: return screen ^ block;
    case OR_PUT: return screen | block;
    case AND_PUT: return screen & block;
    case NOT_PUT: return static_cast<Bits>(~block);
    default: return block;
  }
}

// ---------------------------------------------------------------------------------------------
// Eight pixels at once, where a plane holds one bit a pixel (every EGA, VGA and monochrome
// mode): eight framebuffer bytes, read as one 64-bit word with pixel k in byte k, against one
// byte of each plane, pixel 0 in its top bit. A block of the whole screen is three hundred
// thousand pixels, and the printer dump's flash goes over it three times.

static_assert(std::endian::native == std::endian::little, "pixel k of a word is its byte k");

inline constexpr std::uint64_t LowBits = 0x0101010101010101;

std::uint64_t LoadEight(const std::uint8_t* pixels) {
  std::uint64_t eight;
  std::memcpy(&eight, pixels, sizeof eight);
  return eight;
}

void StoreEight(std::uint8_t* pixels, std::uint64_t eight) { std::memcpy(pixels, &eight, sizeof eight); }

// Bit `plane` of eight pixels as one plane byte. Once each pixel's bit is at the bottom of its
// byte, multiplying by 2^0 + 2^9 + ... + 2^63 brings pixel k's bit to bit 63 - k (no two products
// share a bit, so nothing carries), and the top byte is the plane byte.
std::uint8_t GatherPlane(std::uint64_t eight, int plane) {
  const std::uint64_t bits = (eight >> plane) & LowBits;
  return static_cast<std::uint8_t>((bits * 0x8040201008040201) >> 56);
}

// A plane byte as eight pixels' bits, 0 or 1 at the bottom of each byte: the byte copied into
// every byte of the word, byte k keeps its bit 7 - k, and adding 0x7F to a byte sets its top bit
// exactly when that bit was set, without a carry into the next.
constexpr std::uint64_t SpreadPlane(std::uint8_t byte) {
  const std::uint64_t kept = (byte * LowBits) & 0x0102040810204080;
  return ((kept + 0x7F7F7F7F7F7F7F7F) >> 7) & LowBits;
}

// SpreadPlane of every byte, looked up once a plane byte.
constexpr std::array<std::uint64_t, 256> SpreadPlanes = [] {
  std::array<std::uint64_t, 256> spread{};
  for (std::size_t byte = 0; byte < spread.size(); ++byte) spread[byte] = SpreadPlane(static_cast<std::uint8_t>(byte));
  return spread;
}();

// Eight pixels at a time with the operation and the number of planes known to the compiler, from
// block column `x` while eight are left before `last`; gives the column it stopped at.
template <int Op, int Planes>
int PutEights(const Layout& layout, const unsigned char* row, int x, int last, std::uint64_t colour_bits,
              std::uint8_t* screen) {
  const std::size_t row_bytes = layout.row_bytes;
  for (; x + 8 <= last; x += 8, screen += 8) {
    const unsigned char* byte = row + x / 8;
    std::uint64_t colours = 0;
#pragma GCC unroll 4
    for (int plane = 0; plane < Planes; ++plane, byte += row_bytes) colours |= SpreadPlanes[*byte] << plane;
    StoreEight(screen, Combine(Op, LoadEight(screen), colours) & colour_bits);
  }
  return x;
}

template <int Op>
int PutEights(const Layout& layout, const unsigned char* row, int x, int last, std::uint64_t colour_bits,
              std::uint8_t* screen) {
  switch (layout.planes) {
    case 1: return PutEights<Op, 1>(layout, row, x, last, colour_bits, screen);
    case 2: return PutEights<Op, 2>(layout, row, x, last, colour_bits, screen);
    case 3: return PutEights<Op, 3>(layout, row, x, last, colour_bits, screen);
    default: return PutEights<Op, 4>(layout, row, x, last, colour_bits, screen);
  }
}

// Eight pixels at a time with the number of planes known to the compiler, from block column `x`
// while eight are left before `last`; gives the column it stopped at.
template <int Planes>
int TakeEights(const Layout& layout, const std::uint8_t* screen, int x, int last, unsigned char* row) {
  const std::size_t row_bytes = layout.row_bytes;
  for (; x + 8 <= last; x += 8, screen += 8) {
    const std::uint64_t eight = LoadEight(screen);
    unsigned char* byte = row + x / 8;
#pragma GCC unroll 4
    for (int plane = 0; plane < Planes; ++plane, byte += row_bytes) *byte = GatherPlane(eight, plane);
  }
  return x;
}

// ---------------------------------------------------------------------------------------------
// One row at a time: the block columns `first` to `last` - 1 lie on the screen, and `screen`
// points at the framebuffer pixel under column `first`.

void PackRow(const Layout& layout, const std::uint8_t* screen, int first, int last, unsigned char* row) {
  int x = first;
  if (layout.bits_per_pixel == 1) {
    for (; x < last && x % 8 != 0; ++x) layout.AddPixel(row, x, screen[x - first]);
    const std::uint8_t* eights = screen + (x - first);
    switch (layout.planes) {
      case 1: x = TakeEights<1>(layout, eights, x, last, row); break;
      case 2: x = TakeEights<2>(layout, eights, x, last, row); break;
      case 3: x = TakeEights<3>(layout, eights, x, last, row); break;
      default: x = TakeEights<4>(layout, eights, x, last, row);
    }
  }
  for (; x < last; ++x) layout.AddPixel(row, x, screen[x - first]);
}

void UnpackRow(const Layout& layout, const unsigned char* row, int first, int last, int op, unsigned bits,
               std::uint8_t* screen) {
  int x = first;
  const auto put = [&](int at) {
    std::uint8_t& pixel = screen[at - first];
    pixel = static_cast<std::uint8_t>(Combine(op, unsigned{pixel}, layout.PixelOf(row, at)) & bits);
  };
  if (layout.bits_per_pixel == 1) {
    for (; x < last && x % 8 != 0; ++x) put(x);
    const std::uint64_t colour_bits = LowBits * bits;
    std::uint8_t* eights = screen + (x - first);
    switch (op) {
      case XOR_PUT: x = PutEights<XOR_PUT>(layout, row, x, last, colour_bits, eights); break;
      case OR_PUT: x = PutEights<OR_PUT>(layout, row, x, last, colour_bits, eights); break;
      case AND_PUT: x = PutEights<AND_PUT>(layout, row, x, last, colour_bits, eights); break;
      case NOT_PUT: x = PutEights<NOT_PUT>(layout, row, x, last, colour_bits, eights); break;
      default: x = PutEights<COPY_PUT>(layout, row, x, last, colour_bits, eights);
    }
  }
  for (; x < last; ++x) put(x);
}

// The block columns of a row at `left` (0..width - 1) that lie on the screen, as [first, last).
struct Columns {
  int first;
  int last;
};
Columns OnScreenColumns(const Session& session, int left, int width) {
  return {std::clamp(-left, 0, width), std::clamp(session.frame.width - left, 0, width)};
}

}  // namespace

unsigned ImageSize(int x1, int y1, int x2, int y2) {
  const Session* session = kernel::DrawingSession();
  if (!session) return 0;
  const int width = std::abs(x2 - x1) + 1;
  const int height = std::abs(y2 - y1) + 1;
  const std::size_t size = Layout(*session, width).BlockSize(height);
  return size > LargestBlock ? 0 : static_cast<unsigned>(size);
}

// Pixels off the screen read as colour 0.
void GetImage(int x1, int y1, int x2, int y2, void* block_memory) {
  const Session* session = kernel::DrawingSession();
  if (!session) return;
  if (ImageSize(x1, y1, x2, y2) == 0) {
    kernel::RecordError(grError);
    return;
  }
  const int left = std::min(x1, x2);
  const int top = std::min(y1, y2);
  const int width = std::abs(x2 - x1) + 1;
  const int height = std::abs(y2 - y1) + 1;
  const Layout layout(*session, width);
  const Columns columns = OnScreenColumns(*session, left, width);
  auto* block = static_cast<unsigned char*>(block_memory);
  PutWord(block, width - 1);
  PutWord(block + 2, height - 1);
  unsigned char* row = block + BlockHeaderSize;
  for (int y = top; y < top + height; ++y, row += layout.BlockRowSize()) {
    std::fill(row, row + layout.BlockRowSize(), 0);
    if (y < 0 || y >= session->frame.height || columns.first >= columns.last) continue;
    PackRow(layout, &session->frame.pixels[IndexOf(*session, left + columns.first, y)], columns.first, columns.last,
            row);
  }
}

// The parts of the block off the screen are left out.
void PutImage(int x, int y, const void* block_memory, int op) {
  Session* session = kernel::DrawingSession();
  if (!session) return;
  if (op < COPY_PUT || op > NOT_PUT) {
    kernel::RecordError(grError);
    return;
  }
  const auto* block = static_cast<const unsigned char*>(block_memory);
  const int width = Word(block) + 1;
  const int height = Word(block + 2) + 1;
  const Layout layout(*session, width);
  const Columns columns = OnScreenColumns(*session, x, width);
  const unsigned char* row = block + BlockHeaderSize;
  for (int dy = 0; dy < height; ++dy, row += layout.BlockRowSize()) {
    const int screen_y = y + dy;
    if (screen_y < 0 || screen_y >= session->frame.height || columns.first >= columns.last) continue;
    UnpackRow(layout, row, columns.first, columns.last, op, kernel::ColourBits(*session),
              &session->frame.pixels[IndexOf(*session, x + columns.first, screen_y)]);
  }
  // An adapter shows a put image at once, so the display is handed the frame now; it is the
  // display that keeps each frame up long enough to be seen (frame_pacing.h).
  session->display->Show(session->frame);
}

}  // namespace graph
