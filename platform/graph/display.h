// The kernel's seams, both installed at start-up: where its framebuffer is shown, and the console
// that hosts graphics mode. The kernel owns the frame while graphics mode is on and knows nothing
// of how it is shown; a display (sixel in the terminal, a window) is found by the provider, which
// also says what adapter that display is.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/pc/console.h"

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
  // The keys typed while the frame is up, when the display takes them itself (a window's, or the
  // terminal's read by a display that redraws on a resize); null: the console's input goes on.
  virtual KeyInput* Keys() { return nullptr; }
};

class DisplayProvider {
 public:
  virtual ~DisplayProvider() = default;
  // The display that can be used now, or null when there is none. Asked once per detection.
  virtual Display* Detect() = 0;
  // The adapter, by the kernel's driver numbers, that a display Detect found stands for; asked
  // only when there is one. Today's displays all show what a VGA shows (640 x 480, 16 colours).
  virtual int Adapter() const;
  // Why no picture can be shown, in words for a person: asked when Detect found no display, or
  // the one it found could not be opened. Empty: nothing to say.
  virtual std::string WhyNoPicture() const { return {}; }
};

// With none installed DetectGraph reports "not detected".
void SetDisplayProvider(DisplayProvider* provider);
// The console that shows the frames and hands out the keys while graphics mode is on. Without
// one (a bare kernel) a frame reaches its display only when an image is put.
void SetGraphicsHost(GraphicsHost* host);

}  // namespace pc
