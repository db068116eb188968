// The displays a program's pictures are shown on, found for its terminal, in this order:
//  1. sixel graphics in the terminal, when it answers the device attributes request with sixel;
//  2. a window, when a window system is in sight (SDL2 is loaded and started only then, at the
//     first InitGraph);
//  3. none: the kernel's DetectGraph reports no adapter.
#pragma once

#include "platform/graph/display.h"
#include "platform/terminal.h"

namespace pc {

// The provider for the program's terminal, made on the first call. Make it once the console has
// started and before the program takes the screen: the terminal is asked then for its device
// attributes and its size in pixels, waiting until they come (at most a second; a later answer
// still counts from then on), and keys typed meanwhile go to `keys`, the console's key queue.
DisplayProvider& TerminalDisplayProvider(Terminal& terminal, KeyQueue& keys);

}  // namespace pc
