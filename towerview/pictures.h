// The viewer's pictures in graphics mode, each waiting for one key (F10 prints first). The Great
// Cross and a Lesser Corner are each followed by the whole WatchTower; every picture sequence
// ends back in text mode.
#pragma once

namespace towerview {

void ShowUnionTablet();
void ShowGreatCross();
void ShowLesserCorner();
// Expects graphics mode on: clears the screen, draws the tower of TowerWord, waits, leaves.
void ShowWatchTower();

}  // namespace towerview
