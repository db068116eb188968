// How long a frame stays up before another may replace it. The printer dump flashes the screen
// inverted and puts it back at once, presenting the inverted frame for no time at all; a person
// must still see the flash, so a display holds each new frame this long before showing the next.
// Pictures themselves wait for a key, far longer than this, so nothing else is slowed.
#pragma once

namespace pc {

inline constexpr int ShortestFrameMs = 100;

class FramePacing {
 public:
  // How long to wait at `now_ms` before the next frame goes out.
  int WaitBeforeNext(long long now_ms) const {
    if (!shown_) return 0;
    const long long left = shown_at_ms_ + ShortestFrameMs - now_ms;
    return left > 0 ? static_cast<int>(left) : 0;
  }
  void Shown(long long now_ms) {
    shown_ = true;
    shown_at_ms_ = now_ms;
  }
  // A display that opens afresh has nothing up to hold.
  void Forget() { shown_ = false; }

 private:
  bool shown_ = false;
  long long shown_at_ms_ = 0;
};

}  // namespace pc
