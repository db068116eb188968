// A display without a screen for in-process tests: counts how often the kernel opened, showed
// and closed it, and keeps a copy of the last frame shown.
#pragma once

#include "platform/graph/kernel_display.h"

namespace headless {

class HeadlessDisplay : public pc::Display {
 public:
  bool Open(const pc::Framebuffer& frame) override;
  void Show(const pc::Framebuffer& frame) override;
  void Close() override;

  bool can_open = true;  // false: the frame cannot be shown (Open fails)
  int opens = 0;
  int shows = 0;
  int closes = 0;
  pc::Framebuffer last_frame;  // as last shown
};

}  // namespace headless
