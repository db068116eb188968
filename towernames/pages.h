// The five pages of names. Each page clears the screen, draws its own title bar and its lines,
// waits for one key with PagePrompt and returns to the menu that ran it. What it shows is built
// apart, from the selection words, so that the listing writes the same pages as text.
#pragma once

#include "towernames/names_page.h"

namespace towernames {

void UnionTabletPage();      // the four rows of the Union's Tablet
void GreatCrossPage();       // TowerWord's holy names, king and seniors
void SephiroticCrossPage();  // the angels' and the command name of CornerWord of TowerWord
void KerubicSquaresPage();   // the archangelic and angelic names of its Kerubic Squares
void LesserSquaresPage();    // the sixteen names of its Lesser Squares

// What each page shows, for the selection words as they stand.
NamesPage UnionTabletNames();
NamesPage GreatCrossNames();
NamesPage SephiroticCrossNames();
NamesPage KerubicSquaresNames();
NamesPage LesserSquaresNames();

}  // namespace towernames
