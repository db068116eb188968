// towernames' copy of the WatchTowers' letters and names: every name a text of its own, and the
// Kerubic and Lesser letters in one block. It differs from towerview's copy in two letters:
// CommandNames of the Fire tower's Air corner is "OLOOG" here, and the fourth Lesser row of the
// Air tower's Fire corner is "OMOX".
#pragma once

#include <string_view>

#include "tables/one_based.h"

namespace towernames {

using TowerTexts = tables::OneBased<std::string_view, 4>;                        // [tower]
using CornerTexts = tables::OneBased<tables::OneBased<std::string_view, 4>, 4>;  // [tower][corner]

// The three great holy names of each WatchTower as one text: 3, 4 and 5 letters, single blanks.
extern const TowerTexts HolyNames;
// The eightfold name of each WatchTower's king.
extern const TowerTexts KingNames;
// The six seniors of each WatchTower, in the order Mars, Jupiter, Luna, Venus, Mercurius, Saturnus.
extern const tables::OneBased<tables::OneBased<std::string_view, 6>, 4> SeniorNames;
// The Sephirotic Cross of each Lesser Corner: its upright read downwards, its bar left to right.
extern const CornerTexts AngelNames;
extern const CornerTexts CommandNames;

// Letters 1-64: the Kerubic rows (4 per CornerIndex); 65-320: the Lesser rows (16 per CornerIndex).
extern const std::string_view CornerLetters;

// The four Kerubic letters of corner `corner_index` (1..16).
std::string_view KerubicRows(int corner_index);
// Row 1..4 of the Lesser Squares of corner `corner_index`.
std::string_view LesserRows(int corner_index, int row);

}  // namespace towernames
