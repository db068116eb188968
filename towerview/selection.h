// towerview's selection state: the chosen WatchTower and Lesser Corner as Element words, and
// their translation into Elements for the pictures.
#pragma once

#include <cstdint>

#include "platform/pc/short_string.h"

namespace towerview {

// The chosen tower and corner as upper-case Element words; empty until the first choice.
extern pc::ShortString<6> TowerWord;
extern pc::ShortString<6> CornerWord;

// The Elements named by TowerWord and CornerWord; an output whose word names none is untouched.
void SelectionElements(std::uint8_t& TowerElement, std::uint8_t& CornerElement);

}  // namespace towerview
