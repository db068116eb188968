// towernames in the web page: the same program over the page's terminal.
#include "platform/web/page_console.h"
#include "towernames/menus.h"

int main() {
  pc::StartPageConsole();
  for (;;) towernames::MainMenu();
}
