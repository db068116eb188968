#include <string>

#include "platform/pc/console.h"
#include "screenkit/menu.h"
#include "screenkit/screenkit.h"
#include "tables/elements.h"
#include "tables/menus.h"
#include "towerview/menus.h"
#include "towerview/pictures.h"
#include "towerview/selection.h"

namespace towerview {

namespace {

constexpr int SpiritItem = 5;
constexpr int GreatCrossItem = 1;

}  // namespace

void ShowViewerTitle(std::string_view Suffix) {
  pc::ClrScr();
  std::string title = " Morvane: Display WatchTowers";
  title += Suffix;
  screenkit::DrawTitleBar(title);
}

void ViewerMainMenu() {
  ShowViewerTitle("");
  const int selection =
      screenkit::ChooseMenuItem(tables::ElementMenuColumn, tables::ElementMenuRows, tables::ElementMenu);
  if (selection == 0) {
    screenkit::AskToQuit();
  } else if (selection == SpiritItem) {
    ShowUnionTablet();
  } else {
    TowerWord = tables::ElementWords[selection];
    ViewerTowerMenu();
  }
}

void ViewerTowerMenu() {
  for (;;) {
    ShowViewerTitle(" - (" + TowerWord.Text() + ")");
    const int selection =
        screenkit::ChooseMenuItem(tables::CornerMenuColumn, tables::CornerMenuRows, tables::CornerMenu);
    if (selection == 0) return;
    if (selection == GreatCrossItem) {
      ShowGreatCross();
    } else {
      CornerWord = tables::ElementWords[selection - 1];
      ShowLesserCorner();
    }
  }
}

}  // namespace towerview
