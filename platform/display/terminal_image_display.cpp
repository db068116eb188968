#include "platform/display/terminal_image_display.h"

#include "platform/display/palette.h"

namespace pc {

namespace {

constexpr std::string_view ClearScreen = "\x1b[2J";

}  // namespace

PixelSize AboveTheLastRow(const TerminalPort::Size& size) {
  if (size.pixel_width <= 0 || size.pixel_height <= 0 || size.rows < 2) return {};
  return {size.pixel_width, size.pixel_height / size.rows * (size.rows - 1)};
}

bool TerminalImageDisplay::Open(const Framebuffer& /*frame: drawn when first shown*/) {
  drawn_ = false;
  pacing_.Forget();
  terminal_.ShowCursor(false);
  return true;
}

void TerminalImageDisplay::Show(const Framebuffer& frame) {
  const bool resized = terminal_.ResizeCount() != resizes_;
  const bool same = drawn_ && SameFrame(frame, frame_);
  if (same && !resized) return;
  if (same) {
    Draw(true);
    return;
  }
  pacing_.PutUp(terminal_, [&] {
    frame_ = frame;
    Draw(!drawn_ || resized);
  });
}

void TerminalImageDisplay::Close() {
  if (drawn_) {
    if (const std::string removal = Removal(); !removal.empty()) terminal_.WriteBytes(removal);
  }
  terminal_.ShowCursor(true);
  drawn_ = false;
}

PictureFit TerminalImageDisplay::Fit(PixelSize frame) const { return FitForRoom(frame, Room(terminal_.CurrentSize())); }

void TerminalImageDisplay::Draw(bool clear_first) {
  resizes_ = terminal_.ResizeCount();
  std::string out;
  if (clear_first) out += ClearScreen;
  const ImageBytes write = [&](std::string_view bytes) {
    out += bytes;
    if (out.size() < PieceBytes) return;
    terminal_.WriteBytes(out);
    out.clear();
  };
  const auto palette = ModePalette(frame_.colours);
  const PictureFit fit = Fit({frame_.width, frame_.height});
  if (fit.factor > 0) {
    Image(frame_, palette, fit.factor, write);
  } else {
    const TerminalPicture shrunk = ShrinkWithShades(frame_, palette, fit.size);
    Image(shrunk.frame, shrunk.colours, 1, write);
  }
  if (!out.empty()) terminal_.WriteBytes(out);
  drawn_ = true;
}

}  // namespace pc
