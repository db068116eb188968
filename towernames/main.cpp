// towernames: the names read from the four elemental WatchTowers and the Union's Tablet, in text
// mode. It ends only through the main menu's quit question.
#include <cstdio>
#include <string_view>

#include "platform/command_line.h"
#include "platform/terminal/terminal_console.h"
#include "towernames/menus.h"

namespace {

constexpr std::string_view Help =
    "Usage: towernames [--help | --version]\n"
    "\n"
    "Shows the names of the four elemental WatchTowers and of the Union's Tablet, in menus and\n"
    "pages on an 80 x 25 colour text screen in this terminal (standard input and output must be\n"
    "one). It reads and writes no file.\n"
    "\n"
    "Keys:\n"
    "  Up, Down  move the highlight\n"
    "  Enter     choose the highlighted item\n"
    "  Esc       back to the menu above; in the main menu, ask to quit (Y or y ends)\n"
    "  any key   on a page (\"Hit a Key ...\"), back to its menu\n"
    "  Ctrl-C    end at once\n"
    "\n"
    "Options:\n"
    "  -h, --help  show this help and exit\n"
    "  --version   show the version and exit\n"
    "\n"
    "Exit codes:\n"
    "  0    the quit question was answered with Y\n"
    "  1    standard input or standard output is not a terminal\n"
    "  2    wrong usage\n"
    "  129  the terminal hung up\n"
    "  130  Ctrl-C\n"
    "  131  SIGQUIT\n"
    "  143  SIGTERM\n"
    "  160  a write to the terminal failed\n"
    "  203  out of memory\n"
    "\n"
    "More in man towernames.\n";

}  // namespace

int main(int argc, char** argv) {
  if (pc::TakeCommandLine("towernames", argc, argv) == pc::Request::Help) {
    std::fwrite(Help.data(), 1, Help.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  pc::StartTerminalConsole("towernames");
  for (;;) towernames::MainMenu();
}
