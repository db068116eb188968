// The names program's three menus: the Element, the part of the chosen WatchTower, the part of
// the chosen Lesser Corner. Each draws itself afresh, with its first item highlighted, whenever it
// gets control back.
#pragma once

#include <string_view>

namespace towernames {

// Clears the screen and draws the title bar: the program title followed by `Suffix`.
void ShowProgramTitle(std::string_view Suffix);

// One choice: Air to Fire open the tower menu, Spirit the Union's Tablet page; Esc asks whether
// to quit, and only "Y" or "y" ends the process.
void MainMenu();
// The Great Cross page or a Lesser Corner of TowerWord, until Esc.
void TowerMenu();
// The Sephirotic Cross, Kerubic Squares or Lesser Squares page of CornerWord of TowerWord, until Esc.
void LesserCornerMenu();

}  // namespace towernames
