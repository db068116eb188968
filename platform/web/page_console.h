// A program's start-up in the page: the machine over the page's terminal, the end of the
// process told to the page (which shows the exit code), and the displays the page offers.
#pragma once

#include "platform/pc/console.h"
#include "platform/graph/kernel_display.h"
#include "platform/web/page_terminal.h"

namespace pc {

// Opens the page's terminal and installs the machine the console procedures use.
Machine& StartPageConsole();
// The terminal opened by StartPageConsole.
PageTerminal& OpenedPageTerminal();

// The displays for the page's terminal, made on the first call: the terminal is asked for its
// device attributes and cell size (at most about 200 ms), keys typed meanwhile go to `keys` (the
// console's key queue), and the picture goes into it as sixel graphics when it says it takes
// them; otherwise there is none.
DisplayProvider& PageDisplayProvider(KeyQueue& keys);

}  // namespace pc
