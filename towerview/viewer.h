// towerview's start-up, its two text menus and the selection state the pictures read.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/short_string.h"

namespace towerview {

// The chosen tower and corner as upper-case Element words; empty until the first choice.
extern pc::ShortString<6> TowerWord;
extern pc::ShortString<6> CornerWord;

// What DetectGraph found at start-up; only the driver is looked at (CGA is refused).
extern std::int16_t DetectedDriver;
extern std::int16_t DetectedMode;

// The program after the console is up: the printer, the CGA refusal, the registration of the
// graphics images, then the main menu for ever. Ends only by ending the process.
[[noreturn]] void RunViewer();

// Clears the text screen and draws the title bar, " Morvane: Display WatchTowers" + Suffix.
void ShowViewerTitle(std::string_view Suffix);
// One visit of the main menu: one choice carried out, or the quit question.
void ViewerMainMenu();
// One visit of the tower menu of TowerWord: any number of pictures, until Esc.
void ViewerTowerMenu();

// The Elements named by TowerWord and CornerWord; an output whose word names none is untouched.
void SelectionElements(std::uint8_t& TowerElement, std::uint8_t& CornerElement);

}  // namespace towerview
