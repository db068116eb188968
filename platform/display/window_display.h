// The framebuffer in a window on the desktop (SDL2), from InitGraph to CloseGraph: titled with the
// program's name, the frame enlarged by the largest whole factor that fits the desktop, in front
// with the keyboard's focus when it opens and again for a picture after a key typed in the
// terminal. While it is up, keys typed in the window and in the terminal both count, in the order
// they come; closing the window is one Esc, whatever SDL reports for it.
#pragma once

#include <memory>
#include <string>

#include "platform/display/terminal_port.h"
#include "platform/graph/kernel_display.h"

namespace pc {

// A window display that takes the keys typed in `terminal` too and holds each new frame until
// the last has been up `frame_hold_ms`. SDL is loaded and started at its first Open, which fails
// when SDL's library is not installed or no real window system (X11, Wayland, Cocoa, Windows)
// answers: SDL's offscreen stand-in, which opens invisible windows, does not count. SDL stays
// connected for the process once it has found one.
std::unique_ptr<Display> MakeWindowDisplay(TerminalPort& terminal, int frame_hold_ms);

// Whether a window display may be tried now: SDL is connected, or a window system is in sight
// (window_system.h).
bool WindowSystemReachable();

// Why there is no window, for a person: no window system in sight, or why the last window could
// not be opened.
std::string WhyNoWindow();

}  // namespace pc
