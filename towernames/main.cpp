// towernames: the names read from the four elemental WatchTowers and the Union's Tablet, in text
// mode. It ends only through the main menu's quit question.
#include "platform/terminal_console.h"
#include "towernames/menus.h"

int main() {
  pc::StartTerminalConsole("towernames");
  for (;;) towernames::MainMenu();
}
