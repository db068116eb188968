#include "platform/terminal/terminal_displays.h"

#include <memory>
#include <optional>
#include <string>

#include "platform/display/kitty_display.h"
#include "platform/display/sixel_display.h"
#include "platform/display/terminal_port.h"
#include "platform/display/text_area.h"
#include "platform/display/window_display.h"
#include "platform/display/window_system.h"
#include "platform/pc/clock.h"
#include "platform/terminal/device_attributes.h"

namespace pc {

namespace {

// Every terminal answers the device attributes, most at once; over a slow link the answer takes
// a while, and start-up waits this long for it at most.
constexpr int AnswerWaitMs = 1000;
// Later answers still count, and a trickled one is still told from keys, this long after asking.
constexpr int AnswerOwedMs = 5000;
// The frame the pictures have on the adapter chosen: the EGAs' pictures are in EGA monochrome,
// 640 x 350, the Hercules' 720 x 348, a VGA's or an MCGA's 640 x 480.
PixelSize PictureFrame(int adapter) {
  switch (adapter) {
    case graph::EGA:
    case graph::EGA64:
    case graph::EGAMono: return {640, 350};
    case graph::HercMono: return {720, 348};
    default: return {640, 480};
  }
}

// The terminal's pixels: its own count when the kernel has it, otherwise its cell as it told us
// at start-up times its current cells.
class TerminalLink final : public TerminalPort {
 public:
  TerminalLink(Terminal& terminal, std::optional<PixelSize> cell) : terminal_(terminal), cell_(cell) {}
  void SetCell(std::optional<PixelSize> cell) { cell_ = cell; }
  void WriteBytes(std::string_view bytes) override { terminal_.WriteBytes(bytes); }
  void ShowCursor(bool shown) override { terminal_.ShowCursor(shown); }
  Size CurrentSize() const override {
    const Terminal::Size size = terminal_.CurrentSize();
    return TextAreaSize({size.columns, size.rows, size.pixel_width, size.pixel_height}, cell_);
  }
  unsigned ResizeCount() const override { return terminal_.ResizeCount(); }
  bool PollKeys(KeyQueue& queue, int timeout_ms) override { return terminal_.PollKeys(queue, timeout_ms); }
  long long NowMs() const override { return MonotonicMs(); }
  void Sleep(int milliseconds) override { terminal_.Sleep(milliseconds); }

 private:
  Terminal& terminal_;
  std::optional<PixelSize> cell_;
};

// The terminal's cell in pixels: as it told, or its text area shared among its cells.
std::optional<PixelSize> CellPixels(const TerminalAnswers& answers, const Terminal::Size& cells) {
  std::optional<PixelSize> cell = answers.CellPixels();
  if (!cell && answers.TextAreaPixels())
    cell = PixelSize{answers.TextAreaPixels()->width / cells.columns, answers.TextAreaPixels()->height / cells.rows};
  if (cell && (cell->width <= 0 || cell->height <= 0)) cell.reset();
  return cell;
}

// The size a picture of `frame` is shown at on `display` now, in words.
std::string PictureSize(const TerminalImageDisplay& display, PixelSize frame) {
  const PictureFit fit = display.Fit(frame);
  const std::string size = std::to_string(fit.size.width) + " x " + std::to_string(fit.size.height);
  return fit.factor > 0 ? size + " (" + std::to_string(fit.factor) + " x)" : size + " (shrunk to fit)";
}

// Asks the terminal about itself on being made; keys typed meanwhile go to `keys`. Answers that
// come after the start-up wait count from then on.
class TerminalDisplays final : public TerminalDisplayProvider {
 public:
  TerminalDisplays(Terminal& terminal, KeyQueue& keys, const PictureOptions& options)
      : terminal_(terminal),
        keys_(keys),
        cells_(terminal.CurrentSize()),
        link_(terminal, std::nullopt),
        sixel_display_(link_, options.frame_hold_ms),
        kitty_display_(link_, options.frame_hold_ms),
        window_display_(MakeWindowDisplay(link_, options.frame_hold_ms)),
        picture_frame_(PictureFrame(options.adapter)) {
    terminal.SetReplyListener([this](const TerminalReply& reply) {
      answers_.Take(reply);
      link_.SetCell(CellPixels(answers_, cells_));
      sixel_display_.SetLargestImage(answers_.LargestSixelImage());
    });
    terminal.WriteBytes(TerminalQuestions);
    terminal.AwaitAnswers(keys, AnswerWaitMs, AnswerOwedMs, [this] { return answers_.Answered(); });
  }

  Display* Detect() override {
    // An answer may have come since the keys were last read.
    if (!answers_.Answered()) terminal_.PollKeys(keys_, 0);
    if (answers_.KittyGraphics()) return &kitty_display_;
    if (answers_.Sixel()) return &sixel_display_;
    return WindowSystemReachable() ? window_display_.get() : nullptr;
  }

  std::string WhyNoPicture() const override {
    return "no picture can be shown here: this terminal takes neither sixel nor kitty graphics, and " + WhyNoWindow();
  }

  // Detect's choice, in words.
  std::string WherePicturesGo() override {
    if (!answers_.Answered()) terminal_.PollKeys(keys_, 0);
    if (answers_.KittyGraphics())
      return "kitty graphics in this terminal, " + PictureSize(kitty_display_, picture_frame_);
    if (answers_.Sixel()) return "sixel graphics in this terminal, " + PictureSize(sixel_display_, picture_frame_);
    const std::string window_system = WindowSystemInSightName();
    if (!window_system.empty()) return "a window on " + window_system;
    return "none: this terminal shows neither kitty nor sixel graphics and no window system is in sight "
           "(a terminal with kitty or sixel graphics, or DISPLAY or WAYLAND_DISPLAY naming a desktop, would "
           "give them)";
  }

 private:
  Terminal& terminal_;
  KeyQueue& keys_;
  Terminal::Size cells_;  // when the questions were asked, which the text area is shared among
  TerminalAnswers answers_;
  TerminalLink link_;
  SixelDisplay sixel_display_;
  KittyDisplay kitty_display_;
  std::unique_ptr<Display> window_display_;
  PixelSize picture_frame_;  // the chosen adapter's, for telling the pictures' size
};

}  // namespace

std::unique_ptr<TerminalDisplayProvider> FindTerminalDisplays(Terminal& terminal, KeyQueue& keys,
                                                              const PictureOptions& options) {
  return std::make_unique<TerminalDisplays>(terminal, keys, options);
}

}  // namespace pc
