// towerview: the WatchTowers, the Great Crosses, the Lesser Corners and the Union's Tablet drawn
// in graphics mode, with F10 printing the screen.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/command_line.h"
#include "platform/display/displays.h"
#include "platform/terminal/terminal_console.h"
#include "towerview/startup.h"

namespace {

constexpr std::string_view Help =
    "Usage: towerview [--help | --version]\n"
    "\n"
    "Draws the four elemental WatchTowers, their Great Crosses and Lesser Corners, and the Union's\n"
    "Tablet, as grids of letters in graphics; its menus are an 80 x 25 colour text screen in this\n"
    "terminal (standard input and output must be one).\n"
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
    "  LPT1  the printer, in the working directory: each printout is appended (lpt2png turns\n"
    "        them into PNG images)\n"
    "\n"
    "Options:\n"
    "  -h, --help  show this help and where the pictures would go here, and exit\n"
    "  --version   show the version and exit\n"
    "\n"
    "Exit codes:\n"
    "  0    the quit question was answered with Y\n"
    "  1    standard input or standard output is not a terminal, a picture was chosen\n"
    "       where none can be shown, or the picture's window was killed (one line says\n"
    "       which)\n"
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

// Where the pictures would go: the terminal is asked as at start-up, when there is one to ask.
std::string WherePicturesGo() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
    return "unknown, as standard input and output are not both a terminal to ask (run towerview --help "
           "in the terminal it is to run in)";
  pc::Machine& machine = pc::StartTerminalConsole("towerview");
  std::string place = pc::WherePicturesGo(*pc::OpenedTerminal(), machine.Keys());
  pc::OpenedTerminal()->Restore();
  return place;
}

// "Pictures here: " and `place`, in lines of at most 80 columns broken at blanks, the lines after
// the first indented under the place.
std::string PicturesHereLines(const std::string& place) {
  constexpr std::string_view Lead = "Pictures here: ";
  constexpr std::size_t Columns = 80;
  std::string lines(Lead);
  std::size_t column = Lead.size();
  for (std::size_t at = 0; at < place.size();) {
    const std::size_t end = std::min(place.find(' ', at), place.size());
    const std::size_t word = end - at;
    if (column > Lead.size() && column + 1 + word > Columns) {
      lines += "\n" + std::string(Lead.size(), ' ');
      column = Lead.size();
    } else if (column > Lead.size()) {
      lines += ' ';
      ++column;
    }
    lines.append(place, at, word);
    column += word;
    at = end + 1;
  }
  return lines + "\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (pc::TakeCommandLine("towerview", argc, argv) == pc::Request::Help) {
    const std::string help = std::string(Help) + PicturesHereLines(WherePicturesGo() + ".");
    std::fwrite(help.data(), 1, help.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  pc::Machine& machine = pc::StartTerminalConsole("towerview");
  pc::SetGraphicsHost(&machine);
  pc::SetDisplayProvider(&pc::TerminalDisplayProvider(*pc::OpenedTerminal(), machine.Keys()));
  towerview::RunViewer();
}
