// The framebuffer as a sixel image. The cursor sits below a sixel image, so the image stays above
// the last row and is cut to whole bands of six rows (a terminal may count the last band whole):
// the terminal never scrolls. It is no larger than the terminal takes, where it tells (a larger
// one it would not draw at all). Clearing the screen takes it away.
#pragma once

#include <optional>

#include "platform/display/terminal_image_display.h"

namespace pc {

class SixelDisplay final : public TerminalImageDisplay {
 public:
  explicit SixelDisplay(TerminalPort& terminal) : TerminalImageDisplay(terminal) {}

  // The largest image the terminal takes, as it told; nullopt: it did not tell.
  void SetLargestImage(std::optional<PixelSize> largest) { largest_ = largest; }

 private:
  PixelSize Room(const TerminalPort::Size& size) const override;
  void Image(const Framebuffer& picture, std::span<const Rgb> colours, int factor,
             const ImageBytes& write) const override;
  std::string Removal() const override { return {}; }

  std::optional<PixelSize> largest_;
};

}  // namespace pc
