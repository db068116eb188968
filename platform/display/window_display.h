// The framebuffer in a window on the desktop (SDL2), from InitGraph to CloseGraph: titled with the
// program's name, the frame enlarged by the largest whole factor that fits the desktop, in front
// with the keyboard's focus when it opens and again for a picture after a key typed in the
// terminal. While it is up, keys typed in the window and in the terminal both count, in the order
// they come; closing the window is one Esc, whatever SDL reports for it.
#pragma once

#include <string>

#include "platform/display/terminal_port.h"
#include "platform/graph/display.h"

namespace pc {

// The window display, or null when no window system is in sight (window_system.h). SDL is loaded
// and started at its first Open, which fails when SDL's library is not installed or no real
// window system (X11, Wayland, Cocoa, Windows) answers: SDL's offscreen stand-in, which opens
// invisible windows, does not count. SDL stays connected once it has found one.
Display* ReachWindowSystem(TerminalPort& terminal);

// Why there is no window, for a person: no window system in sight, or why the last window could
// not be opened.
std::string WhyNoWindow();

}  // namespace pc
