// towernames' screens, whole, cell by cell: its menus, each kind of page and the quit question,
// built from the kit's rules and the tablets' letters as towernames holds them. The end-to-end
// tests compare them with the terminal, the page's tests with the page.
#pragma once

#include <string>

#include "tests/e2e/text_screens.h"

namespace e2e::names {

extern const std::string ProgramTitle;
// The menu of a Lesser Corner.
extern const Menu PartMenu;

// Where a menu leaves the cursor once drawn: after the label of its last item.
Cursor AfterLastItem(const Menu& menu);
// A page leaves it after its prompt, the quit question after the question.
inline constexpr Cursor AfterPrompt{15, 25};
inline constexpr Cursor AfterQuestion{39, 25};

// Towers and corners by Element, 0-based (Air, Water, Earth, Fire); `selected` 1-based.
TextScreen MainMenuScreen(int selected = 1, int cleared = Normal);
TextScreen TowerMenuScreen(int t, int selected = 1);
TextScreen PartMenuScreen(int t, int c, int selected = 1);

TextScreen UnionTabletPage();
TextScreen GreatCrossPage(int t);
TextScreen SephiroticCrossPage(int t, int c);
TextScreen KerubicSquaresPage(int t, int c);
TextScreen LesserSquaresPage(int t, int c);

// The main menu with the question on its last row.
TextScreen QuitQuestion(int selected = 1);

}  // namespace e2e::names
