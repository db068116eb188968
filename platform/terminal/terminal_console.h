// A program's start-up at the user's terminal: the terminal taken, and the machine the console
// procedures use installed over it.
#pragma once

#include "platform/pc/console.h"
#include "platform/terminal/terminal.h"

namespace pc {

// Starts the run-time's end on memory that runs out, opens the terminal and installs the machine
// the console procedures use.
Machine& StartTerminalConsole(const char* program_name);
// The terminal opened by StartTerminalConsole, or null (tests, before start-up).
Terminal* OpenedTerminal();

}  // namespace pc
