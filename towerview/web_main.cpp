// towerview in the web page: the same program over the page's terminal, its pictures in sixel.
#include "platform/web/page_console.h"
#include "towerview/startup.h"

int main() {
  pc::StartPageConsole();
  pc::SetDisplayProvider(&pc::PageDisplayProvider());
  towerview::RunViewer();
}
