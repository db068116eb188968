// How long a frame stays up before another may replace it: the one place the printer dump's flash
// is held. The dump puts each strip of the screen inverted and then back at once, and the kernel
// hands every put image to the display as it is put; a person must still see the flash, so each
// display a person watches holds each new frame until the last has been up this long, and every
// strip of the flash is seen for that long. Pictures themselves wait for a key, far longer than
// this, so nothing else is slowed.
#pragma once

namespace pc {

// The hold a person needs to see each strip of the flash; the programs' start-up passes it down
// (tests set their own).
inline constexpr int ShortestFrameMs = 100;

class FramePacing {
 public:
  explicit FramePacing(int hold_ms) : hold_ms_(hold_ms) {}

  // How long to wait at `now_ms` before the next frame goes out.
  int WaitBeforeNext(long long now_ms) const {
    if (!shown_) return 0;
    const long long left = shown_at_ms_ + hold_ms_ - now_ms;
    return left > 0 ? static_cast<int>(left) : 0;
  }
  void Shown(long long now_ms) {
    shown_ = true;
    shown_at_ms_ = now_ms;
  }
  // A display that opens afresh has nothing up to hold.
  void Forget() { shown_ = false; }

 private:
  int hold_ms_;
  bool shown_ = false;
  long long shown_at_ms_ = 0;
};

}  // namespace pc
