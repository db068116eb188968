// towerview: the WatchTowers, the Great Crosses, the Lesser Corners and the Union's Tablet drawn
// in graphics mode, with F10 printing the screen.
#include "platform/display/displays.h"
#include "platform/terminal_console.h"
#include "towerview/startup.h"

int main() {
  pc::Machine& machine = pc::StartTerminalConsole("towerview");
  pc::SetGraphicsHost(&machine);
  pc::SetDisplayProvider(&pc::TerminalDisplayProvider(*pc::OpenedTerminal(), machine.Keys()));
  towerview::RunViewer();
}
