// A display that keeps every distinct frame shown to it, in order, so a test can look at each
// picture of a sequence and at the flash of a dump. A frame shown again unchanged (the console
// presents before each key byte it reads) is kept once.
#pragma once

#include <vector>

#include "platform/graph/display.h"

namespace viewer_test {

class FrameRecorder final : public pc::Display {
 public:
  bool Open(const pc::Framebuffer& frame) override {
    ++opens;
    opened.push_back(frame);
    return can_open;
  }
  void Show(const pc::Framebuffer& frame) override {
    ++shows;
    if (frames.empty() || frames.back().pixels != frame.pixels || frames.back().width != frame.width) {
      frames.push_back(frame);
    }
  }
  void Close() override { ++closes; }

  bool can_open = true;
  int opens = 0;
  int shows = 0;
  int closes = 0;
  std::vector<pc::Framebuffer> opened;  // the frame as each InitGraph handed it over
  std::vector<pc::Framebuffer> frames;
};

}  // namespace viewer_test
