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
#include <cstddef>
#include <cstdint>

#include "platform/console.h"
#include "platform/graph/graph.h"
#include "platform/graph/kernel.h"

namespace {

using pc::graph_kernel::Session;

inline constexpr std::size_t BlockHeaderSize = 4;
inline constexpr std::size_t LargestBlock = 0xFFFF;
// How long a frame shown by PutImage stays up before anything else can change it.
inline constexpr int PutImageHoldMs = 100;

struct Layout {
  int planes;
  int bits_per_pixel;
  std::size_t row_bytes;  // of one plane

  Layout(const Session& session, int width)
      : planes(session.mode.planes),
        bits_per_pixel(session.mode.bits_per_pixel),
        row_bytes((static_cast<std::size_t>(width) * static_cast<std::size_t>(bits_per_pixel) + 7) /
                  8) {}

  std::size_t BlockSize(int height) const {
    return BlockHeaderSize +
           static_cast<std::size_t>(height) * static_cast<std::size_t>(planes) * row_bytes;
  }

  // Where pixel `x` of the row's plane `plane` sits: the byte, and the shift of its bits in it.
  std::size_t ByteOf(int plane, int x) const {
    return static_cast<std::size_t>(plane) * row_bytes +
           static_cast<std::size_t>(x * bits_per_pixel / 8);
  }
  int ShiftOf(int x) const { return 8 - bits_per_pixel - (x * bits_per_pixel) % 8; }
  unsigned Mask() const { return (1u << bits_per_pixel) - 1; }
};

int Word(const unsigned char* bytes) { return bytes[0] | (bytes[1] << 8); }

void PutWord(unsigned char* bytes, int value) {
  bytes[0] = static_cast<unsigned char>(value & 0xFF);
  bytes[1] = static_cast<unsigned char>((value >> 8) & 0xFF);
}

// NOT is cut to the mode's colour bits when the pixel is set.
unsigned Combine(int op, unsigned screen, unsigned block) {
  switch (op) {
    case XOR_PUT: return screen ^ block;
    case OR_PUT: return screen | block;
    case AND_PUT: return screen & block;
    case NOT_PUT: return ~block;
    default: return block;
  }
}

// An adapter shows a put image at once: present it now, and hold it long enough to be seen
// before the next put can replace it. Delay presents the frame before it waits.
void PresentAndHold(Session& session) {
  if (pc::MachineInstalled()) {
    pc::Delay(PutImageHoldMs);
  } else {
    session.display->Show(session.frame);
  }
}

}  // namespace

unsigned ImageSize(int x1, int y1, int x2, int y2) {
  const Session* session = pc::graph_kernel::DrawingSession();
  if (!session) return 0;
  const int width = std::abs(x2 - x1) + 1;
  const int height = std::abs(y2 - y1) + 1;
  const std::size_t size = Layout(*session, width).BlockSize(height);
  return size > LargestBlock ? 0 : static_cast<unsigned>(size);
}

void GetImage(int x1, int y1, int x2, int y2, void* block_memory) {
  const Session* session = pc::graph_kernel::DrawingSession();
  if (!session) return;
  if (ImageSize(x1, y1, x2, y2) == 0) {
    pc::graph_kernel::RecordError(grError);
    return;
  }
  const int left = std::min(x1, x2);
  const int top = std::min(y1, y2);
  const int width = std::abs(x2 - x1) + 1;
  const int height = std::abs(y2 - y1) + 1;
  const Layout layout(*session, width);
  auto* block = static_cast<unsigned char*>(block_memory);
  PutWord(block, width - 1);
  PutWord(block + 2, height - 1);
  unsigned char* row = block + BlockHeaderSize;
  for (int y = 0; y < height; ++y, row += static_cast<std::size_t>(layout.planes) * layout.row_bytes) {
    std::fill(row, row + static_cast<std::size_t>(layout.planes) * layout.row_bytes, 0);
    for (int x = 0; x < width; ++x) {
      const unsigned colour = pc::graph_kernel::PixelAt(*session, left + x, top + y);
      for (int plane = 0; plane < layout.planes; ++plane) {
        const unsigned bits = (colour >> (plane * layout.bits_per_pixel)) & layout.Mask();
        row[layout.ByteOf(plane, x)] |= static_cast<unsigned char>(bits << layout.ShiftOf(x));
      }
    }
  }
}

void PutImage(int x, int y, const void* block_memory, int op) {
  Session* session = pc::graph_kernel::DrawingSession();
  if (!session) return;
  if (op < COPY_PUT || op > NOT_PUT) {
    pc::graph_kernel::RecordError(grError);
    return;
  }
  const auto* block = static_cast<const unsigned char*>(block_memory);
  const int width = Word(block) + 1;
  const int height = Word(block + 2) + 1;
  const Layout layout(*session, width);
  const unsigned char* row = block + BlockHeaderSize;
  for (int dy = 0; dy < height;
       ++dy, row += static_cast<std::size_t>(layout.planes) * layout.row_bytes) {
    for (int dx = 0; dx < width; ++dx) {
      if (!pc::graph_kernel::OnScreen(*session, x + dx, y + dy)) continue;
      unsigned colour = 0;
      for (int plane = 0; plane < layout.planes; ++plane) {
        const unsigned bits = (row[layout.ByteOf(plane, dx)] >> layout.ShiftOf(dx)) & layout.Mask();
        colour |= bits << (plane * layout.bits_per_pixel);
      }
      const unsigned screen = pc::graph_kernel::PixelAt(*session, x + dx, y + dy);
      pc::graph_kernel::SetPixel(*session, x + dx, y + dy,
                                 Combine(op, screen, colour));
    }
  }
  PresentAndHold(*session);
}
