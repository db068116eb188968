// The framebuffer as a sixel image. The cursor sits below a sixel image, so the image stays above
// the last row and is cut to whole bands of six rows (a terminal may count the last band whole):
// the terminal never scrolls. Clearing the screen takes it away.
#pragma once

#include "platform/display/terminal_image_display.h"

namespace pc {

class SixelDisplay final : public TerminalImageDisplay {
 public:
  SixelDisplay(TerminalPort& terminal, int frame_hold_ms) : TerminalImageDisplay(terminal, frame_hold_ms) {}

 private:
  PixelSize Room(const TerminalPort::Size& size) const override;
  std::string Image(const Framebuffer& picture, std::span<const Rgb> colours) const override;
  std::string Removal() const override { return {}; }
};

}  // namespace pc
