// A headless display that also keeps every distinct frame shown to it, in order, so a test can
// look at each picture of a sequence and at the flash of a dump. A frame shown again unchanged
// (the console presents before each key byte it reads) is kept once.
#pragma once

#include <vector>

#include "tests/support/headless_display.h"

namespace headless {

class FrameRecorder final : public HeadlessDisplay {
 public:
  bool Open(const pc::Framebuffer& frame) override;
  void Show(const pc::Framebuffer& frame) override;

  std::vector<pc::Framebuffer> opened;  // the frame as each InitGraph handed it over
  std::vector<pc::Framebuffer> frames;
};

}  // namespace headless
