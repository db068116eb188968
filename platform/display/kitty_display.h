// The framebuffer as a kitty graphics image. The image is placed at the top-left cell with the
// cursor saved and put back, so neither the cursor nor the screen moves; it stays above the last
// row as a sixel image does, and is deleted when graphics mode ends.
#pragma once

#include "platform/display/terminal_image_display.h"

namespace pc {

class KittyDisplay final : public TerminalImageDisplay {
 public:
  explicit KittyDisplay(TerminalPort& terminal) : TerminalImageDisplay(terminal) {}

 private:
  PixelSize Room(const TerminalPort::Size& size) const override { return AboveTheLastRow(size); }
  void Image(const Framebuffer& picture, std::span<const Rgb> colours, int factor,
             const ImageBytes& write) const override;
  std::string Removal() const override;
};

}  // namespace pc
