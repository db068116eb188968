// The frame every page of names follows: labels in the normal colours, names in the inverse
// colours with the normal colours restored after each, and the closing prompt.
#pragma once

#include <string_view>

namespace towernames {

// Writes `name` at the cursor in the inverse colours, then returns to the normal colours.
void WriteName(std::string_view name);
// At column 1 of `row`: `label` in the normal colours, then `name` as WriteName writes it.
void WriteLabelledName(int row, std::string_view label, std::string_view name);

// Ends the line `count` times (carriage return and line feed each).
void EndLines(int count);

// "Hit a Key ... " blinking at the bottom left, then one key code, whatever it is. The second
// code of an extended key stays pending for the menu that runs next.
void PagePrompt();

}  // namespace towernames
