// towerview's two text menus: the Element, and the pictures of the chosen WatchTower. Each draws
// itself afresh, with its first item highlighted, whenever it gets control back.
#pragma once

#include <string_view>

namespace towerview {

// Clears the text screen and draws the title bar, " Morvane: Display WatchTowers" + Suffix.
void ShowViewerTitle(std::string_view Suffix);
// One visit of the main menu: one choice carried out, or the quit question.
void ViewerMainMenu();
// One visit of the tower menu of TowerWord: any number of pictures, until Esc.
void ViewerTowerMenu();

}  // namespace towerview
