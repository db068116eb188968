// The framebuffer in the terminal: one sixel image at the top-left and nothing else, drawn again
// when the frame changes or the terminal is resized. A picture taller than the terminal's text
// area less one row (or wider than it) is shrunk to fit, so that the cursor, which sits below a
// sixel image, never makes the terminal scroll. A terminal that tells no pixel size gets the
// picture as it is. A new frame waits until the last has been up for ShortestFrameMs.
#pragma once

#include "platform/console.h"
#include "platform/display/frame_pacing.h"
#include "platform/display/terminal_port.h"
#include "platform/graph/display.h"

namespace pc {

class SixelDisplay final : public Display, public KeyInput {
 public:
  explicit SixelDisplay(TerminalPort& terminal) : terminal_(terminal) {}

  bool Open(const Framebuffer& frame) override;
  void Show(const Framebuffer& frame) override;
  void Close() override;
  // The terminal's keys while the picture is up, read here so that a resize draws it again.
  KeyInput* Keys() override { return this; }
  void WaitForKeys(KeyQueue& queue) override;

 private:
  void Draw(bool clear_first);

  TerminalPort& terminal_;
  Framebuffer frame_;  // the frame the terminal shows
  bool drawn_ = false;
  FramePacing pacing_;
  unsigned resizes_ = 0;
};

}  // namespace pc
