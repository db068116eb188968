// towerview in the web page: the same program over the page's terminal, its pictures in sixel.
#include "platform/web/page_console.h"
#include "towerview/startup.h"

int main() {
  pc::Machine& machine = pc::StartPageConsole();
  pc::SetGraphicsHost(&machine);
  pc::SetDisplayProvider(&pc::PageDisplayProvider(machine.Keys()));
  towerview::RunViewer();
}
