// towerview: the WatchTowers, the Great Crosses, the Lesser Corners and the Union's Tablet drawn
// in graphics mode, with F10 printing the screen.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/command_line.h"
#include "platform/graph/adapter_names.h"
#include "platform/start_up_options.h"
#include "platform/terminal/terminal_console.h"
#include "towerview/startup.h"

namespace {

constexpr std::string_view Help =
    "Usage: towerview [--adapter=NAME] [--help | --version]\n"
    "\n"
    "Draws the four elemental WatchTowers, their Great Crosses and Lesser Corners,\n"
    "and the Union's Tablet, as grids of letters in graphics; its menus are an\n"
    "80 x 25 colour text screen in this terminal (standard input and output must be\n"
    "one).\n"
    "\n"
    "Keys:\n"
    "  Up, Down  move the highlight\n"
    "  Enter     choose the highlighted item\n"
    "  Esc       back to the main menu; there, ask to quit (Y or y ends)\n"
    "  F10       on a picture, print it into LPT1, then go on\n"
    "  any key   on a picture, go on to the next picture or back to the menu\n"
    "  Ctrl-C    end at once\n"
    "\n"
    "Files:\n"
    "  LPT1  the printer, in the working directory: each printout is appended\n"
    "        (lpt2png turns them into PNG images)\n"
    "\n"
    "Options:\n"
    "  --adapter=NAME  the PC's graphics adapter: vga (the default), mcga, ega,\n"
    "                  ega64, hercules or cga (refused); pictures are shown in the\n"
    "                  4:3 shape of its monitor\n"
    "  -h, --help      show this help and where the pictures would go here, and exit\n"
    "  --version       show the version and exit\n"
    "\n"
    "Exit codes:\n"
    "  0    the quit question was answered with Y\n"
    "  1    standard input or standard output is not a terminal, the adapter is a\n"
    "       CGA, a picture was chosen where none can be shown, or the picture's\n"
    "       window was killed (one line says which)\n"
    "  2    wrong usage\n"
    "  101  the disk was full when printing\n"
    "  103  LPT1 could not be opened\n"
    "  129  the terminal hung up\n"
    "  130  Ctrl-C\n"
    "  131  SIGQUIT\n"
    "  143  SIGTERM\n"
    "  160  any other failed write to LPT1 or the terminal\n"
    "  203  out of memory\n"
    "\n"
    "More in man towerview.\n"
    "\n";

// The viewer shows pictures, each frame held as a person needs, on the adapter chosen.
pc::StartUpOptions ViewerOptions(int adapter) { return {.pictures = pc::PictureOptions{.adapter = adapter}}; }

// Where the pictures would go: the terminal is asked as at start-up, when there is one to ask,
// and left as it was before the help is written.
std::string WherePicturesGo(int adapter) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
    return "unknown, as standard input and output are not both a terminal to ask (run towerview --help "
           "in the terminal it is to run in)";
  pc::TerminalConsole console("towerview", ViewerOptions(adapter));
  return console.WherePicturesGo();
}

}  // namespace

int main(int argc, char** argv) {
  const pc::CommandLine line = pc::TakeCommandLine("towerview", argc, argv, {.adapters = graph::AdapterNames});
  if (line.request == pc::Request::Help) {
    const std::string help =
        std::string(Help) + pc::WrapWords("Pictures here: " + WherePicturesGo(line.adapter) + ".", pc::HelpColumns, 2);
    std::fwrite(help.data(), 1, help.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  pc::TerminalConsole console("towerview", ViewerOptions(line.adapter));
  towerview::RunViewer();
}
