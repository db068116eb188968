// The displays a program's pictures are shown on, found for the user's terminal, in this order:
//  1. kitty graphics in the terminal, when it answers the graphics query with OK: exact colours
//     for the shades of a shrunk picture, and an image of its own that is deleted whole;
//  2. sixel graphics in the terminal, when it answers the device attributes request with sixel;
//  3. a window, when a window system is in sight (SDL2 is loaded and started only then, at the
//     first InitGraph);
//  4. none: the kernel's DetectGraph reports no adapter.
#pragma once

#include <memory>
#include <string>

#include "platform/graph/kernel_display.h"
#include "platform/start_up_options.h"
#include "platform/terminal/terminal.h"

namespace pc {

// The terminal port's display provider: the kernel's, and what the help tells of it.
class TerminalDisplayProvider : public DisplayProvider {
 public:
  // Where the pictures would go, in words for a person ("sixel graphics in this terminal", "a
  // window on the X display :0"), or why there is nowhere and what would give them.
  virtual std::string WherePicturesGo() = 0;
};

// Made by the console once it has started and before the program takes the screen: the terminal
// is asked then for its device attributes, kitty graphics and its size in pixels, waiting until
// they come (at most a second; a later answer still counts from then on), and keys typed
// meanwhile go to `keys`, the console's key queue.
std::unique_ptr<TerminalDisplayProvider> FindTerminalDisplays(Terminal& terminal, KeyQueue& keys,
                                                              const PictureOptions& options);

}  // namespace pc
