#include "platform/display/sixel_display.h"

#include <string>

#include "platform/display/frame_scaling.h"
#include "platform/display/palette.h"
#include "platform/display/sixel_encoder.h"

namespace pc {

namespace {

constexpr std::string_view ClearScreen = "\x1b[2J";
constexpr std::string_view CursorHome = "\x1b[H";

// Sixel images are drawn in bands of six pixel rows; a terminal may count the last band whole.
constexpr int BandRows = 6;

// Where the image may go: all columns, and whole bands within all rows but the last (the
// cursor's, after the image).
PixelSize Room(const TerminalPort::Size& size) {
  if (size.pixel_width <= 0 || size.pixel_height <= 0 || size.rows < 2) return {};
  const int above_last_row = size.pixel_height / size.rows * (size.rows - 1);
  return {size.pixel_width, above_last_row / BandRows * BandRows};
}

}  // namespace

bool SixelDisplay::Open(const Framebuffer& /*frame: drawn when first shown*/) {
  drawn_ = false;
  pacing_.Forget();
  terminal_.ShowCursor(false);
  return true;
}

void SixelDisplay::Show(const Framebuffer& frame) {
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

void SixelDisplay::Close() {
  terminal_.ShowCursor(true);
  drawn_ = false;
}

void SixelDisplay::WaitForKeys(KeyQueue& queue) {
  while (!terminal_.PollKeys(queue, -1)) Draw(true);
}

void SixelDisplay::Draw(bool clear_first) {
  resizes_ = terminal_.ResizeCount();
  const PixelSize room = Room(terminal_.CurrentSize());
  const PixelSize whole{frame_.width, frame_.height};
  const PixelSize fit = room.width > 0 ? FitWithin(whole, room) : whole;

  std::string out;
  if (clear_first) out += ClearScreen;
  out += CursorHome;
  const auto palette = ModePalette(frame_.colours);
  out += fit == whole ? sixel::Encode(frame_, palette) : sixel::Encode(Shrink(frame_, fit), palette);
  terminal_.WriteBytes(out);
  drawn_ = true;
}

}  // namespace pc
