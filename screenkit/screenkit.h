// The text screens' look, shared by both programs: the framed title bar on rows 1 to 3, framed
// menu items (bright frame for the item under the cursor, normal frame for the others), the
// colour schemes and the beep. The kit keeps no state; it changes only the console's current
// attribute and cursor, and every drawing that draws anything ends in the normal colours.
#pragma once

#include <cstdint>
#include <string_view>

namespace screenkit {

// The width of the title field; a longer title is not drawn at all.
inline constexpr int TitleWidth = 75;

void DrawTitleBar(std::string_view Title);
void DrawSelectedItem(std::int8_t Column, std::int8_t Row, std::string_view Label);
void DrawPlainItem(std::int8_t Column, std::int8_t Row, std::string_view Label);

void SetNormalColors();   // green on black (0x02)
void SetBrightColors();   // the current attribute with high intensity
void SetInverseColors();  // black on light grey (0x70)
void SetBlinkColors();    // blinking green on black (0x82); towernames only
void Beep();              // 300 Hz for 200 ms

}  // namespace screenkit
