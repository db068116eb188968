// The frame every page of names follows on the screen: its title bar, labels in the normal
// colours, headings bright, names in the inverse colours with the normal colours restored after
// each, and the closing prompt.
#pragma once

#include <string_view>

#include "towernames/names_page.h"

namespace towernames {

// Writes `name` at the cursor in the inverse colours, then returns to the normal colours.
void WriteName(std::string_view name);

// The title bar and every line of `page`, each from column 1 of its row.
void DrawNamesPage(const NamesPage& page);

// "Hit a Key ... " blinking at the bottom left, then one key code, whatever it is. The second
// code of an extended key stays pending for the menu that runs next.
void PagePrompt();

// A whole page as a menu runs it: clears the screen, then builds the page (which reads the
// selection), draws it and waits with PagePrompt.
void ShowPage(NamesPage (*build)());

}  // namespace towernames
