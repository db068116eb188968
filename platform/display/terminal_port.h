// What a display needs of the user's terminal: the sixel and kitty displays draw into it, all displays
// take the keys typed in it, and its clock paces their frames. The programs pass their
// pc::Terminal; tests pass a fake.
#pragma once

#include <string_view>

#include "platform/pc/keyboard.h"

namespace pc {

class TerminalPort {
 public:
  struct Size {
    int columns = 0;
    int rows = 0;
    int pixel_width = 0;  // 0 when the terminal does not tell
    int pixel_height = 0;
  };

  virtual ~TerminalPort() = default;
  virtual void WriteBytes(std::string_view bytes) = 0;
  virtual void ShowCursor(bool shown) = 0;
  virtual Size CurrentSize() const = 0;
  virtual unsigned ResizeCount() const = 0;
  // Waits up to `timeout_ms` (-1: for ever) for keys; false when none came (time out, resize).
  virtual bool PollKeys(KeyQueue& queue, int timeout_ms) = 0;
  // A monotonic clock, and a wait on it.
  virtual long long NowMs() const = 0;
  virtual void Sleep(int milliseconds) = 0;
};

}  // namespace pc
