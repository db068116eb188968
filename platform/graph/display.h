// The display seam: where the graphics kernel's framebuffer is shown. The kernel owns the frame
// while graphics mode is on and knows nothing of how it is shown; a display (sixel in the
// terminal, a window) is found by the provider installed at start-up, which also says what
// adapter that display is.
#pragma once

#include <cstdint>
#include <vector>

namespace pc {

// One frame of the active mode: palette indices 0..colours - 1, row-major, width x height.
struct Framebuffer {
  int width = 0;
  int height = 0;
  int colours = 0;
  std::vector<std::uint8_t> pixels;
};

class Display {
 public:
  virtual ~Display() = default;
  // On InitGraph; false when the frame cannot be shown (InitGraph then fails).
  virtual bool Open(const Framebuffer& frame) = 0;
  // Presents the current frame.
  virtual void Show(const Framebuffer& frame) = 0;
  // On CloseGraph.
  virtual void Close() = 0;
};

class DisplayProvider {
 public:
  virtual ~DisplayProvider() = default;
  // The display that can be used now, or null when there is none. Asked once per detection.
  virtual Display* Detect() = 0;
  // The adapter, by the kernel's driver numbers, that a display Detect found stands for; asked
  // only when there is one. Today's displays all show what a VGA shows (640 x 480, 16 colours).
  virtual int Adapter() const;
};

// With none installed DetectGraph reports "not detected".
void SetDisplayProvider(DisplayProvider* provider);

}  // namespace pc
