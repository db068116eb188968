// The framebuffer in the terminal: one image at the top-left and nothing else, drawn again when
// the frame changes or the terminal is resized, sized for the terminal's text area above its last
// row (see terminal_picture.h). A terminal that tells no pixel size gets the picture as it is. A
// new frame waits until the last has been up for ShortestFrameMs. The graphics protocol that
// carries the image is a subclass's: sixel or kitty graphics. The image goes out as its encoder
// makes it, in writes of at most about PieceBytes.
//
// Keys typed while the picture is up are the console's own, read from the terminal as ever: a
// resize wakes the console's key wait without a key, and its next Present draws the picture
// again.
#pragma once

#include <cstddef>
#include <string>

#include "platform/display/frame_pacing.h"
#include "platform/display/image_bytes.h"
#include "platform/display/terminal_picture.h"
#include "platform/display/terminal_port.h"
#include "platform/graph/display.h"

namespace pc {

class TerminalImageDisplay : public Display {
 public:
  static constexpr std::size_t PieceBytes = 64 * 1024;

  bool Open(const Framebuffer& frame) override;
  void Show(const Framebuffer& frame) override;
  void Close() override;

  // How a frame of `frame`'s size would be shown in the terminal as it is now.
  PictureFit Fit(PixelSize frame) const;

 protected:
  explicit TerminalImageDisplay(TerminalPort& terminal) : terminal_(terminal) {}

  // Where the picture may go in a terminal of `size`; empty when the terminal tells no pixels.
  virtual PixelSize Room(const TerminalPort::Size& size) const = 0;
  // Writes the bytes that draw `picture` (indices into `colours`), each pixel a `factor` x
  // `factor` block, at the top-left cell in place of the one shown.
  virtual void Image(const Framebuffer& picture, std::span<const Rgb> colours, int factor,
                     const ImageBytes& write) const = 0;
  // The bytes that take the picture away when graphics mode ends; none where the text screen's
  // repaint does.
  virtual std::string Removal() const = 0;

 private:
  void Draw(bool clear_first);

  TerminalPort& terminal_;
  Framebuffer frame_;  // the frame the terminal shows
  bool drawn_ = false;
  FramePacing pacing_;
  unsigned resizes_ = 0;
};

// The room above the last row: all columns, and the rows but the last (the cursor's), in pixels.
PixelSize AboveTheLastRow(const TerminalPort::Size& size);

}  // namespace pc
