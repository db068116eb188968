// towernames: the names read from the four elemental WatchTowers and the Union's Tablet, in text
// mode. It ends only through the main menu's quit question; --list and --find write the pages'
// names as text instead, without a terminal.
#include <cstdio>
#include <string_view>

#include "platform/command_line.h"
#include "platform/terminal/terminal_console.h"
#include "towernames/listing.h"
#include "towernames/menus.h"

namespace {

constexpr std::string_view Help =
    "Usage: towernames [--list | --find TEXT | --help | --version]\n"
    "\n"
    "Shows the names of the four elemental WatchTowers and of the Union's Tablet,\n"
    "in menus and pages on an 80 x 25 colour text screen in this terminal (standard\n"
    "input and output must be one). It reads and writes no file.\n"
    "\n"
    "Keys:\n"
    "  Up, Down  move the highlight\n"
    "  Enter     choose the highlighted item\n"
    "  Esc       back to the menu above; in the main menu, ask to quit (Y or y ends)\n"
    "  any key   on a page (\"Hit a Key ...\"), back to its menu\n"
    "  Ctrl-C    end at once\n"
    "\n"
    "Options:\n"
    "  --list       write every page as text on standard output, in the menus' order:\n"
    "               its title, then its lines as the screen shows them\n"
    "  --find TEXT  write each name that holds TEXT (in any case) and the title of\n"
    "               its page, one a line\n"
    "  -h, --help   show this help and exit\n"
    "  --version    show the version and exit\n"
    "Neither --list nor --find needs a terminal.\n"
    "\n"
    "Exit codes:\n"
    "  0    the quit question was answered with Y; --list wrote every page, or\n"
    "       --find found a name\n"
    "  1    standard input or standard output is not a terminal; --find found none\n"
    "  2    wrong usage\n"
    "  101  --list or --find could not write its text: the disk is full\n"
    "  129  the terminal hung up\n"
    "  130  Ctrl-C\n"
    "  131  SIGQUIT\n"
    "  143  SIGTERM\n"
    "  160  a write to the terminal failed, or --list or --find could not write\n"
    "  203  out of memory\n"
    "\n"
    "More in man towernames.\n";

}  // namespace

int main(int argc, char** argv) {
  const pc::CommandLine line = pc::TakeCommandLine("towernames", argc, argv, {.list_and_find = true});
  switch (line.request) {
    case pc::Request::Help: std::fwrite(Help.data(), 1, Help.size(), stdout); return std::fflush(stdout) == 0 ? 0 : 1;
    case pc::Request::List: towernames::ListNames(stdout); return 0;
    case pc::Request::Find: return towernames::FindNames(line.find, stdout) ? 0 : 1;
    case pc::Request::Run:
    case pc::Request::Version: break;
  }
  // The names program shows no pictures.
  pc::TerminalConsole console("towernames", {});
  for (;;) towernames::MainMenu();
}
