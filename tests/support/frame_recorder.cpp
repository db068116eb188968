#include "tests/support/frame_recorder.h"

namespace headless {

bool FrameRecorder::Open(const pc::Framebuffer& frame) {
  opened.push_back(frame);
  return HeadlessDisplay::Open(frame);
}

void FrameRecorder::Show(const pc::Framebuffer& frame) {
  HeadlessDisplay::Show(frame);
  if (frames.empty() || frames.back().pixels != frame.pixels || frames.back().width != frame.width)
    frames.push_back(frame);
}

}  // namespace headless
