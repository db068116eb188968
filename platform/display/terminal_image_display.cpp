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
  if (!same) {
    if (const int wait = pacing_.WaitBeforeNext(terminal_.NowMs()); wait > 0) terminal_.Sleep(wait);
    frame_ = frame;
  }
  Draw(!drawn_ || resized);
  if (!same) pacing_.Shown(terminal_.NowMs());
}

void TerminalImageDisplay::Close() {
  if (drawn_) {
    if (const std::string removal = Removal(); !removal.empty()) terminal_.WriteBytes(removal);
  }
  terminal_.ShowCursor(true);
  drawn_ = false;
}

void TerminalImageDisplay::WaitForKeys(KeyQueue& queue) {
  while (!terminal_.PollKeys(queue, -1)) Draw(true);
}

void TerminalImageDisplay::Draw(bool clear_first) {
  resizes_ = terminal_.ResizeCount();
  const PixelSize room = Room(terminal_.CurrentSize());
  std::string out;
  if (clear_first) out += ClearScreen;
  const auto palette = ModePalette(frame_.colours);
  const std::optional<TerminalPicture> resized = ResizedForRoom(frame_, palette, room);
  out += resized ? Image(resized->frame, resized->colours) : Image(frame_, palette);
  terminal_.WriteBytes(out);
  drawn_ = true;
}

}  // namespace pc
