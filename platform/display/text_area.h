// The terminal's text area in pixels, which the pictures in the terminal are sized by.
#pragma once

#include <optional>

#include "platform/display/frame_scaling.h"
#include "platform/display/terminal_port.h"

namespace pc {

// The most pixels a side of the text area is taken to have: as many as the kernel's window size
// can hold. A terminal's own answers (cells of up to 100000 pixels, tens of thousands of
// columns) would otherwise give sizes no picture arithmetic can hold.
inline constexpr int LargestTextAreaSide = 65535;

// `size` as the kernel has it; where it gives no pixels, the terminal's cell (as it told us)
// times its cells, each side at most LargestTextAreaSide.
TerminalPort::Size TextAreaSize(TerminalPort::Size size, std::optional<PixelSize> cell);

}  // namespace pc
