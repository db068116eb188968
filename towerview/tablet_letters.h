// Where the tables' letters stand in the cells of the pictures' grids.
#pragma once

#include <cstdint>

namespace towerview {

// The Union's Tablet at (X, Y): row j is the row of Element j.
void DrawUnionLetters(std::int16_t X, std::int16_t Y);
// The Great Cross of tower t in a WatchTower grid at (X0, Y0): the line, then both columns.
void DrawGreatCrossLetters(std::int16_t X0, std::int16_t Y0, int t);

// The pieces of Lesser Corner ci in a 5 x 6 corner grid at (X, Y).
void DrawCommandLetters(std::int16_t X, std::int16_t Y, int ci);  // row 2
void DrawAngelLetters(std::int16_t X, std::int16_t Y, int ci);    // column 3
void DrawKerubicLetters(std::int16_t X, std::int16_t Y, int ci);  // row 1 beside column 3
void DrawLesserLetters(std::int16_t X, std::int16_t Y, int ci);   // rows 3 to 6 beside column 3

}  // namespace towerview
