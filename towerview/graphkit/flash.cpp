// The flash takes the screen into one heap block, puts it back inverted and then as it was. A
// screen whose image does not fit one block (ImageSize gives 0, as for 640 x 480 in 16 colours),
// or for which the heap has no such block, is flashed in horizontal strips that each fit one, so
// the whole screen still flashes and is left as it was. The kernel shows each put image at once
// and the display keeps each frame up long enough to be seen, so the program adds no pause of
// its own.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>

#include "platform/graph/graph.h"
#include "towerview/graphkit/flash.h"

namespace towerview {

namespace {

struct Strips {
  int rows = 0;  // 0: not even one row fits a block
  std::unique_ptr<std::uint8_t[]> block;
};

// The tallest strip, the whole screen first and then halving, whose image one block holds.
Strips TakeStripBlock() {
  Strips strips;
  for (int rows = graph::GetMaxY() + 1;; rows = (rows + 1) / 2) {
    const unsigned size = graph::ImageSize(0, 0, graph::GetMaxX(), rows - 1);
    if (size > 0) strips.block.reset(new (std::nothrow) std::uint8_t[size]);
    if (strips.block) {
      strips.rows = rows;
      return strips;
    }
    if (rows == 1) return strips;
  }
}

void FlashStrip(int top, int bottom, std::uint8_t* block) {
  graph::GetImage(0, top, graph::GetMaxX(), bottom, block);
  graph::PutImage(0, top, block, graph::NOT_PUT);
  graph::PutImage(0, top, block, graph::COPY_PUT);
}

}  // namespace

void FlashScreen() {
  const Strips strips = TakeStripBlock();
  if (strips.rows == 0) return;
  for (int top = 0; top <= graph::GetMaxY(); top += strips.rows) {
    const int bottom = std::min(top + strips.rows - 1, graph::GetMaxY());
    FlashStrip(top, bottom, strips.block.get());
  }
}

}  // namespace towerview
