// The names program's selection state: the chosen WatchTower and Lesser Corner as Element words,
// and their translation into the indices of the tables.
#pragma once

#include <cstdint>

#include "platform/pc/short_string.h"

namespace towernames {

// Empty at start; afterwards "AIR", "WATER", "EARTH" or "FIRE". Never cleared.
extern pc::ShortString<6> TowerWord;
extern pc::ShortString<6> CornerWord;

// TowerElement and UnionRow from TowerWord, CornerElement and UnionColumn (one more than the
// corner's Element) from CornerWord. A word that is no Element word leaves its two outputs as
// they were: CornerWord before the first Lesser Corner is chosen, when only the Great Cross
// page runs.
void SelectionIndices(std::uint8_t& TowerElement, std::uint8_t& CornerElement, std::uint8_t& UnionRow,
                      std::uint8_t& UnionColumn);

}  // namespace towernames
