#include "towernames/menus.h"

#include <string>

#include "platform/pc/console.h"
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
  screenkit::DrawTitleBar(std::string(ProgramTitle) + std::string(Suffix));
}

void MainMenu() {
  ShowProgramTitle("");
  const int item = screenkit::ChooseMenuItem(tables::ElementMenuColumn, tables::ElementMenuRows, tables::ElementMenu);
  if (item == 0) {
    screenkit::AskToQuit();
  } else if (item == SpiritItem) {
    UnionTabletPage();
  } else {
    TowerWord = tables::ElementWords[item];
    TowerMenu();
  }
}

void TowerMenu() {
  for (;;) {
    ShowProgramTitle(" - (" + TowerWord.Text() + ")");
    const int item = screenkit::ChooseMenuItem(tables::CornerMenuColumn, tables::CornerMenuRows, tables::CornerMenu);
    if (item == 0) return;
    if (item == GreatCrossItem) {
      GreatCrossPage();
    } else {
      CornerWord = tables::ElementWords[item - 1];
      LesserCornerMenu();
    }
  }
}

void LesserCornerMenu() {
  for (;;) {
    ShowProgramTitle(" - (" + CornerWord.Text() + ") of (" + TowerWord.Text() + ")");
    switch (screenkit::ChooseMenuItem(tables::PartMenuColumn, tables::PartMenuRows, tables::PartMenu)) {
      case 0: return;
      case 1: SephiroticCrossPage(); break;
      case 2: KerubicSquaresPage(); break;
      case 3: LesserSquaresPage(); break;
    }
  }
}

}  // namespace towernames
