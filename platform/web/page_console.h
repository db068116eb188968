// A program's start-up in the page: one object, built in main, that opens the page's terminal and
// owns what the program runs on over it — the console Machine, the printer and, for a program
// that shows pictures, the displays the page offers — installs them once, for the console
// procedures, the printer's users and the graphics kernel, and tells the page the end of the
// process (the page shows the exit code).
#pragma once

#include <memory>

#include "platform/graph/kernel_display.h"
#include "platform/pc/console.h"
#include "platform/pc/printer.h"
#include "platform/start_up_options.h"
#include "platform/web/page_terminal.h"

namespace pc {

class PageConsole {
 public:
  explicit PageConsole(StartUpOptions options);
  // Uninstalls what it installed and restores the terminal.
  ~PageConsole();
  PageConsole(const PageConsole&) = delete;
  PageConsole& operator=(const PageConsole&) = delete;

 private:
  const StartUpOptions options_;
  PageTerminal terminal_;
  Machine machine_;
  PrinterFile printer_;
  std::unique_ptr<DisplayProvider> displays_;  // null: the program shows no pictures
  std::unique_ptr<ChosenAdapter> adapter_;     // the displays, standing for the chosen adapter
};

// The displays for the page's terminal: the terminal is asked for its device attributes and cell
// size (at most about 200 ms), keys typed meanwhile go to `keys` (the console's key queue), and
// the picture goes into it as sixel graphics when it says it takes them; otherwise there is none.
std::unique_ptr<DisplayProvider> FindPageDisplays(PageTerminal& terminal, KeyQueue& keys,
                                                  const PictureOptions& options);

}  // namespace pc
