#include <optional>
#include <string>

#include "platform/pc/clock.h"
#include "platform/display/device_attributes.h"
#include "platform/display/displays.h"
#include "platform/display/kitty_display.h"
#include "platform/display/sixel_display.h"
#include "platform/display/terminal_port.h"
#include "platform/display/text_area.h"
#include "platform/display/window_display.h"
#include "platform/display/window_system.h"

namespace pc {

namespace {

// Every terminal answers the device attributes, most at once; over a slow link the answer takes
// a while, and start-up waits this long for it at most.
constexpr int AnswerWaitMs = 1000;
// Later answers still count, and a trickled one is still told from keys, this long after asking.
constexpr int AnswerOwedMs = 5000;
// The frame of the adapter the provider reports (DisplayProvider::Adapter).
constexpr PixelSize VgaFrame{640, 480};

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

// The size a VGA's frame, the adapter's, is shown at on `display` now, in words.
std::string PictureSize(const TerminalImageDisplay& display) {
  const PictureFit fit = display.Fit(VgaFrame);
  const std::string size = std::to_string(fit.size.width) + " x " + std::to_string(fit.size.height);
  return fit.factor > 0 ? size + " (" + std::to_string(fit.factor) + " x)" : size + " (shrunk to fit)";
}

// Asks the terminal about itself on being made; keys typed meanwhile go to `keys`. Answers that
// come after the start-up wait count from then on.
class TerminalDisplays final : public DisplayProvider {
 public:
  TerminalDisplays(Terminal& terminal, KeyQueue& keys)
      : terminal_(terminal), keys_(keys), cells_(terminal.CurrentSize()), link_(terminal, std::nullopt),
        sixel_display_(link_), kitty_display_(link_) {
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
    return ReachWindowSystem(link_);
  }

  std::string WhyNoPicture() const override {
    return "no picture can be shown here: this terminal takes neither sixel nor kitty graphics, and " + WhyNoWindow();
  }

  // Detect's choice, in words.
  std::string WherePicturesGo() {
    if (!answers_.Answered()) terminal_.PollKeys(keys_, 0);
    if (answers_.KittyGraphics()) return "kitty graphics in this terminal, " + PictureSize(kitty_display_);
    if (answers_.Sixel()) return "sixel graphics in this terminal, " + PictureSize(sixel_display_);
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
};

}  // namespace

namespace {

TerminalDisplays& Provider(Terminal& terminal, KeyQueue& keys) {
  static TerminalDisplays provider(terminal, keys);
  return provider;
}

}  // namespace

DisplayProvider& TerminalDisplayProvider(Terminal& terminal, KeyQueue& keys) { return Provider(terminal, keys); }

std::string WherePicturesGo(Terminal& terminal, KeyQueue& keys) { return Provider(terminal, keys).WherePicturesGo(); }

}  // namespace pc
