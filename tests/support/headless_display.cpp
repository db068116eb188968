#include "tests/support/headless_display.h"

namespace headless {

bool HeadlessDisplay::Open(const pc::Framebuffer& /*frame*/) {
  ++opens;
  return can_open;
}

void HeadlessDisplay::Show(const pc::Framebuffer& frame) {
  ++shows;
  last_frame = frame;
}

void HeadlessDisplay::Close() { ++closes; }

}  // namespace headless
