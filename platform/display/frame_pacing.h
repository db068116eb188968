// How long a frame stays up before another may replace it: the one place the printer dump's flash
// is held. The dump puts each strip of the screen inverted and then back at once, and the kernel
// hands every put image to the display as it is put; a person must still see the flash, so each
// display a person watches puts each new frame up through its pacing, which holds it until the
// last has been up this long, and every strip of the flash is seen for that long. Pictures
// themselves wait for a key, far longer than this, so nothing else is slowed.
#pragma once

#include "platform/display/terminal_port.h"

namespace pc {

inline constexpr int ShortestFrameMs = 100;

class FramePacing {
 public:
  // Puts a new frame up with `put`, once the last has been up ShortestFrameMs by the terminal's
  // clock (waiting on it meanwhile).
  template <typename Put>
  void PutUp(TerminalPort& terminal, Put&& put) {
    if (shown_) {
      const long long left = shown_at_ms_ + ShortestFrameMs - terminal.NowMs();
      if (left > 0) terminal.Sleep(static_cast<int>(left));
    }
    put();
    shown_ = true;
    shown_at_ms_ = terminal.NowMs();
  }
  // A display that opens afresh has nothing up to hold.
  void Forget() { shown_ = false; }

 private:
  bool shown_ = false;
  long long shown_at_ms_ = 0;
};

}  // namespace pc
