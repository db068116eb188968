// towerview's copy of the WatchTowers' letters: one block of 648 letters, no names as texts.
// It differs from towernames' copy in two letters: CommandNames of the Fire tower's Air corner is
// "OLOAG" here, and the fourth Lesser row of the Air tower's Fire corner is "PMOX".
#pragma once

#include <string_view>

namespace towerview {

// Letters   1-96:  AngelNames, 6 per CornerIndex
//          97-176: CommandNames, 5 per CornerIndex
//         177-240: KerubicRows, 4 per CornerIndex
//         241-496: LesserRows, 16 per CornerIndex (rows 1 to 4)
//         497-600: CrossColumns, 26 per tower (column 6 top to bottom, then column 7)
//         601-648: CrossLine, 12 per tower (row 7, left to right)
extern const std::string_view TowerLetters;

// Lookups into the block; corner_index 1..16, tower 1..4, row 1..4.
std::string_view AngelNames(int corner_index);
std::string_view CommandNames(int corner_index);
std::string_view KerubicRows(int corner_index);
std::string_view LesserRows(int corner_index, int row);
std::string_view CrossColumns(int tower);
std::string_view CrossLine(int tower);

}  // namespace towerview
