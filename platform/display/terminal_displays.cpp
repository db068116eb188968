#include <chrono>
#include <optional>

#include "platform/console.h"
#include "platform/display/device_attributes.h"
#include "platform/display/displays.h"
#include "platform/display/sixel_display.h"
#include "platform/display/terminal_port.h"
#include "platform/display/text_area.h"
#include "platform/display/window_display.h"

namespace pc {

namespace {

// A terminal answers at once; one that does not know the request never does.
constexpr std::chrono::milliseconds AnswerWait{200};

// The terminal's pixels: its own count when the kernel has it, otherwise its cell as it told us
// at start-up times its current cells.
class TerminalLink final : public TerminalPort {
 public:
  TerminalLink(Terminal& terminal, std::optional<PixelSize> cell) : terminal_(terminal), cell_(cell) {}
  void WriteBytes(std::string_view bytes) override { terminal_.WriteBytes(bytes); }
  void ShowCursor(bool shown) override {
    terminal_.WriteBytes(shown ? terminal_.Capabilities().show_cursor : terminal_.Capabilities().hide_cursor);
  }
  Size CurrentSize() const override {
    const Terminal::Size size = terminal_.CurrentSize();
    return TextAreaSize({size.columns, size.rows, size.pixel_width, size.pixel_height}, cell_);
  }
  unsigned ResizeCount() const override { return terminal_.ResizeCount(); }
  bool PollKeys(KeyQueue& queue, int timeout_ms) override { return terminal_.PollKeys(queue, timeout_ms); }
  long long NowMs() const override {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  }
  void Sleep(int milliseconds) override { terminal_.Sleep(milliseconds); }

 private:
  Terminal& terminal_;
  std::optional<PixelSize> cell_;
};

struct TerminalAnswers {
  bool sixel = false;
  std::optional<PixelSize> cell;
};

// Asks the terminal about itself; keys typed meanwhile go to `keys`.
TerminalAnswers AskTerminal(Terminal& terminal, KeyQueue& keys) {
  const Terminal::Size cells = terminal.CurrentSize();
  terminal.WriteBytes(TerminalQuestions);
  DeviceAttributesScanner answers = ReadTerminalAnswers(terminal.InputFd(), AnswerWait);
  terminal.FeedInput(answers.TakeKeys(), keys);
  std::optional<PixelSize> cell = answers.CellPixels();
  if (!cell && answers.TextAreaPixels())
    cell = PixelSize{answers.TextAreaPixels()->width / cells.columns, answers.TextAreaPixels()->height / cells.rows};
  if (cell && (cell->width <= 0 || cell->height <= 0)) cell.reset();
  return {answers.Sixel(), cell};
}

class TerminalDisplays final : public DisplayProvider {
 public:
  TerminalDisplays(Terminal& terminal, TerminalAnswers answers)
      : link_(terminal, answers.cell), sixel_(answers.sixel), sixel_display_(link_) {}

  Display* Detect() override { return sixel_ ? &sixel_display_ : ReachWindowSystem(link_); }

 private:
  TerminalLink link_;
  bool sixel_;
  SixelDisplay sixel_display_;
};

}  // namespace

DisplayProvider& TerminalDisplayProvider(Terminal& terminal) {
  static TerminalDisplays provider(terminal, AskTerminal(terminal, CurrentMachine().Keys()));
  return provider;
}

}  // namespace pc
