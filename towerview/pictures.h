// The viewer's pictures in graphics mode, each waiting for one key (F10 prints first). The Great
// Cross and a Lesser Corner are each followed by the whole WatchTower; every picture sequence
// ends back in text mode.
#pragma once

#include <string_view>

namespace towerview {

void ShowUnionTablet();
void ShowGreatCross();
void ShowLesserCorner();
// Expects graphics mode on: clears the screen, draws the tower of TowerWord, waits, leaves.
void ShowWatchTower();

// The frame around the whole screen and the title centred at its top.
void DrawPageFrame(std::string_view Title);
// One key ends the wait; F10 prints the screen first.
void AwaitKeyOrDump();

}  // namespace towerview
