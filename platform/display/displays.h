// The displays a program's pictures are shown on, found for its terminal, in this order:
//  1. kitty graphics in the terminal, when it answers the graphics query with OK: exact colours
//     for the shades of a shrunk picture, and an image of its own that is deleted whole;
//  2. sixel graphics in the terminal, when it answers the device attributes request with sixel;
//  3. a window, when a window system is in sight (SDL2 is loaded and started only then, at the
//     first InitGraph);
//  4. none: the kernel's DetectGraph reports no adapter.
#pragma once

#include <string>

#include "platform/graph/kernel_display.h"
#include "platform/terminal/terminal.h"

namespace pc {

// The provider for the program's terminal, made on the first call. Make it once the console has
// started and before the program takes the screen: the terminal is asked then for its device
// attributes, kitty graphics and its size in pixels, waiting until they come (at most a second; a
// later answer still counts from then on), and keys typed meanwhile go to `keys`, the console's
// key queue.
DisplayProvider& TerminalDisplayProvider(Terminal& terminal, KeyQueue& keys);

// Where the provider's pictures would go (made as above if not yet), in words for a person ("sixel graphics in this
// terminal", "a window on the X display :0"), or why there is nowhere and what would give them.
std::string WherePicturesGo(Terminal& terminal, KeyQueue& keys);

}  // namespace pc
