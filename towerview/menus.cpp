#include <string>

#include "platform/console.h"
#include "platform/runtime.h"
#include "screenkit/menu.h"
#include "screenkit/screenkit.h"
#include "tables/elements.h"
#include "tables/menus.h"
#include "towerview/pictures.h"
#include "towerview/viewer.h"

namespace towerview {

namespace {

constexpr int SpiritItem = 5;
constexpr int GreatCrossItem = 1;

// Only "Y" or "y" ends the program; any other key lets the main menu be drawn again.
void AskToQuit() {
  Beep();
  pc::GotoXY(2, 25);
  pc::Write("Are You Sure You Want to Quit (Y/N)? ");
  const std::uint8_t key = pc::ReadKey();
  if (key == 'Y' || key == 'y') pc::Halt(0);
}

}  // namespace

void ShowViewerTitle(std::string_view Suffix) {
  pc::ClrScr();
  std::string title = " Morvane: Display WatchTowers";
  title += Suffix;
  DrawTitleBar(title);
}

void ViewerMainMenu() {
  ShowViewerTitle("");
  const int selection = ChooseMenuItem(ElementMenuColumn, ElementMenuRows, ElementMenu);
  if (selection == 0) {
    AskToQuit();
  } else if (selection == SpiritItem) {
    ShowUnionTablet();
  } else {
    TowerWord = ElementWords[selection];
    ViewerTowerMenu();
  }
}

void ViewerTowerMenu() {
  for (;;) {
    ShowViewerTitle(" - (" + TowerWord.Text() + ")");
    const int selection = ChooseMenuItem(CornerMenuColumn, CornerMenuRows, CornerMenu);
    if (selection == 0) return;
    if (selection == GreatCrossItem) {
      ShowGreatCross();
    } else {
      CornerWord = ElementWords[selection - 1];
      ShowLesserCorner();
    }
  }
}

}  // namespace towerview
