#include "towernames/menus.h"

#include <string>

#include "platform/console.h"
#include "screenkit/menu.h"
#include "screenkit/screenkit.h"
#include "tables/elements.h"
#include "tables/menus.h"
#include "towernames/pages.h"
#include "towernames/selection.h"

namespace towernames {

namespace {

constexpr std::string_view ProgramTitle = " Morvane: WatchTowers' Names";
constexpr int SpiritItem = 5;
constexpr int GreatCrossItem = 1;

}  // namespace

void ShowProgramTitle(std::string_view Suffix) {
  pc::ClrScr();
  DrawTitleBar(std::string(ProgramTitle) + std::string(Suffix));
}

void MainMenu() {
  ShowProgramTitle("");
  const int item = ChooseMenuItem(ElementMenuColumn, ElementMenuRows, ElementMenu);
  if (item == 0) {
    AskToQuit();
  } else if (item == SpiritItem) {
    UnionTabletPage();
  } else {
    TowerWord = ElementWords[item];
    TowerMenu();
  }
}

void TowerMenu() {
  for (;;) {
    ShowProgramTitle(" - (" + TowerWord.Text() + ")");
    const int item = ChooseMenuItem(CornerMenuColumn, CornerMenuRows, CornerMenu);
    if (item == 0) return;
    if (item == GreatCrossItem) {
      GreatCrossPage();
    } else {
      CornerWord = ElementWords[item - 1];
      LesserCornerMenu();
    }
  }
}

void LesserCornerMenu() {
  for (;;) {
    ShowProgramTitle(" - (" + CornerWord.Text() + ") of (" + TowerWord.Text() + ")");
    switch (ChooseMenuItem(PartMenuColumn, PartMenuRows, PartMenu)) {
      case 0: return;
      case 1: SephiroticCrossPage(); break;
      case 2: KerubicSquaresPage(); break;
      case 3: LesserSquaresPage(); break;
    }
  }
}

}  // namespace towernames
