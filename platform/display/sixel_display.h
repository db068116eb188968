// The framebuffer as a sixel image. The cursor sits below a sixel image, so the image stays above
// the last row and is cut to whole bands of six rows (a terminal may count the last band whole):
// the terminal never scrolls. Clearing the screen takes it away.
#pragma once

#include "platform/display/terminal_image_display.h"

namespace pc {

class SixelDisplay final : public TerminalImageDisplay {
 public:
  explicit SixelDisplay(TerminalPort& terminal) : TerminalImageDisplay(terminal) {}

 private:
  PixelSize Room(const TerminalPort::Size& size) const override;
  void Image(const Framebuffer& picture, std::span<const Rgb> colours, int factor,
             const ImageBytes& write) const override;
  std::string Removal() const override { return {}; }
};

}  // namespace pc
