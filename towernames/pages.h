// The five pages of names. Each clears the screen, draws its own title bar and its lines, waits
// for one key with PagePrompt and returns to the menu that ran it.
#pragma once

namespace towernames {

void UnionTabletPage();      // the four rows of the Union's Tablet
void GreatCrossPage();       // TowerWord's holy names, king and seniors
void SephiroticCrossPage();  // the angels' and the command name of CornerWord of TowerWord
void KerubicSquaresPage();   // the archangelic and angelic names of its Kerubic Squares
void LesserSquaresPage();    // the sixteen names of its Lesser Squares

}  // namespace towernames
