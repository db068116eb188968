// A terminal for the display tests: it records what it is sent, tells the size it is given, and
// each PollKeys takes the next scripted wake-up.
#pragma once

#include <deque>
#include <string>
#include <utility>

#include "platform/display/terminal_port.h"

namespace display_test {

class FakeTerminal final : public pc::TerminalPort {
 public:
  void WriteBytes(std::string_view bytes) override { output += bytes; }
  void ShowCursor(bool shown) override { output += shown ? "<cursor on>" : "<cursor off>"; }
  Size CurrentSize() const override { return size; }
  unsigned ResizeCount() const override { return resizes; }
  bool PollKeys(pc::KeyQueue& queue, int /*timeout_ms*/) override {
    const int wake = wakes.front();
    wakes.pop_front();
    if (wake < 0) {  // the terminal was resized
      ++resizes;
      return false;
    }
    queue.PushPlain(static_cast<std::uint8_t>(wake));
    return true;
  }
  long long NowMs() const override { return now_ms; }
  void Sleep(int milliseconds) override {
    output += "<sleep " + std::to_string(milliseconds) + ">";
    now_ms += milliseconds;
  }
  std::string Take() { return std::exchange(output, {}); }

  long long now_ms = 1000;
  Size size{80, 25, 0, 0};
  unsigned resizes = 0;
  std::deque<int> wakes;
  std::string output;
};

}  // namespace display_test
