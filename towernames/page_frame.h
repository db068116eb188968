// The frame every page of names follows: labels in the normal colours, names in the inverse
// colours with the normal colours restored after each, and the closing prompt.
#pragma once

#include <string_view>

namespace towernames {

// Writes `Name` at the cursor in the inverse colours, then returns to the normal colours.
void WriteName(std::string_view Name);
// At column 1 of `Row`: `Label` in the normal colours, then `Name` as WriteName writes it.
void WriteLabelledName(int Row, std::string_view Label, std::string_view Name);

// Ends the line `Count` times (carriage return and line feed each).
void EndLines(int Count);

// "Hit a Key ... " blinking at the bottom left, then one key code, whatever it is. The second
// code of an extended key stays pending for the menu that runs next.
void PagePrompt();

}  // namespace towernames
