#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>

#include "platform/console.h"
#include "platform/display/device_attributes.h"
#include "platform/display/displays.h"
#include "platform/display/sixel_display.h"
#include "platform/display/terminal_port.h"
#include "platform/display/window_display.h"

namespace pc {

namespace {

// A terminal answers at once; one that does not know the request never does.
constexpr std::chrono::milliseconds AnswerWait{200};

class TerminalLink final : public TerminalPort {
 public:
  explicit TerminalLink(Terminal& terminal) : terminal_(terminal) {}
  void WriteBytes(std::string_view bytes) override { terminal_.WriteBytes(bytes); }
  void ShowCursor(bool shown) override {
    terminal_.WriteBytes(shown ? terminal_.Capabilities().show_cursor : terminal_.Capabilities().hide_cursor);
  }
  Size CurrentSize() const override {
    const Terminal::Size size = terminal_.CurrentSize();
    return {size.columns, size.rows, size.pixel_width, size.pixel_height};
  }
  unsigned ResizeCount() const override { return terminal_.ResizeCount(); }
  bool PollKeys(KeyQueue& queue, int timeout_ms) override { return terminal_.PollKeys(queue, timeout_ms); }

 private:
  Terminal& terminal_;
};

// Asks the terminal for its device attributes and reads until the answer or the time is up.
bool AnswersWithSixel(Terminal& terminal, KeyQueue& keys) {
  using Clock = std::chrono::steady_clock;
  terminal.WriteBytes(DeviceAttributesRequest);
  DeviceAttributesScanner scanner;
  const Clock::time_point deadline = Clock::now() + AnswerWait;
  while (!scanner.Answered()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) break;
    pollfd input{terminal.InputFd(), POLLIN, 0};
    const int ready = poll(&input, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char bytes[256];
    const ssize_t n = read(terminal.InputFd(), bytes, sizeof bytes);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // the terminal hung up; the next key read finds out
    scanner.Feed(std::string_view(bytes, static_cast<std::size_t>(n)));
  }
  scanner.Finish();
  terminal.FeedInput(scanner.TakeKeys(), keys);
  return scanner.Sixel();
}

class TerminalDisplays final : public DisplayProvider {
 public:
  explicit TerminalDisplays(Terminal& terminal)
      : link_(terminal), sixel_(AnswersWithSixel(terminal, CurrentMachine().Keys())), sixel_display_(link_) {}

  Display* Detect() override { return sixel_ ? &sixel_display_ : ReachWindowSystem(link_); }

 private:
  TerminalLink link_;
  bool sixel_;
  SixelDisplay sixel_display_;
};

}  // namespace

DisplayProvider& TerminalDisplayProvider(Terminal& terminal) {
  static TerminalDisplays provider(terminal);
  return provider;
}

}  // namespace pc
