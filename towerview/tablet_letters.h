// Where the tables' letters stand in the cells of the pictures' grids.
#pragma once

#include <cstdint>

namespace towerview {

// The Union's Tablet at (x, y): row j is the row of Element j.
void DrawUnionLetters(std::int16_t x, std::int16_t y);
// The Great Cross of tower t in a WatchTower grid at (x0, y0): the line, then both columns.
void DrawGreatCrossLetters(std::int16_t x0, std::int16_t y0, int t);

// The pieces of Lesser Corner ci in a 5 x 6 corner grid at (x, y).
void DrawCommandLetters(std::int16_t x, std::int16_t y, int ci);  // row 2
void DrawAngelLetters(std::int16_t x, std::int16_t y, int ci);    // column 3
void DrawKerubicLetters(std::int16_t x, std::int16_t y, int ci);  // row 1 beside column 3
void DrawLesserLetters(std::int16_t x, std::int16_t y, int ci);   // rows 3 to 6 beside column 3

}  // namespace towerview
