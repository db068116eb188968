// A program's start-up at the user's terminal: one object, built in main, that takes the terminal
// and owns what the program runs on over it — the console Machine, the printer and, for a program
// that shows pictures, the displays found for the terminal — and installs them once, for the
// console procedures, the printer's users and the graphics kernel. However the program ends, the
// terminal is left as it was found.
#pragma once

#include <memory>
#include <string>

#include "platform/pc/console.h"
#include "platform/pc/printer.h"
#include "platform/start_up_options.h"
#include "platform/terminal/terminal.h"
#include "platform/terminal/terminal_displays.h"

namespace pc {

class TerminalConsole {
 public:
  // Takes the terminal on standard input and output (when either is not one, the process ends
  // with "<program>: ..." and exit code 1), asks it about its graphics when the program shows
  // pictures, and installs what it owns. Tests running the built programs shorten the limits
  // through the environment, read here and nowhere else: MORVANE_PRINTER_STALL_MS and
  // MORVANE_FLASH_HOLD_MS, in milliseconds, replace those in `options`.
  TerminalConsole(const char* program_name, StartUpOptions options);
  // Uninstalls what it installed and restores the terminal.
  ~TerminalConsole();
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  Terminal& Tty() { return terminal_; }
  // Where the pictures would go, in words for a person; for a program that shows pictures.
  std::string WherePicturesGo();

 private:
  const StartUpOptions options_;  // with the environment's test limits
  Terminal terminal_;
  Machine machine_;
  PrinterFile printer_;
  std::unique_ptr<TerminalDisplayProvider> displays_;  // null: the program shows no pictures
  std::unique_ptr<ChosenAdapter> adapter_;             // the displays, standing for the chosen adapter
};

}  // namespace pc
