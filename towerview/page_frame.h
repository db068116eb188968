// What every picture shares: the frame and title, and the wait that ends it.
#pragma once

#include <string_view>

namespace towerview {

// The frame around the whole screen and the title centred at its top.
void DrawPageFrame(std::string_view Title);
// One key ends the wait; F10 prints the screen first.
void AwaitKeyOrDump();

}  // namespace towerview
