// towernames in the web page: the same program over the page's terminal.
#include "platform/web/page_console.h"
#include "towernames/menus.h"

int main() {
  // The names program shows no pictures.
  pc::PageConsole console({});
  for (;;) towernames::MainMenu();
}
