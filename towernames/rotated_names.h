// The Kerubic and Lesser names are not stored: each is a row of the tablet read from one of its
// letters to the end and on from the first, with a letter of the Union's Tablet in front or not.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace towernames {

// `row` rotated left by `k` letters (0 gives the row as it stands).
std::string RotatedLeft(std::string_view row, int k);

// The four rotations of a four-letter `row` (k = 0 to 3), in that order, each after `prefix`.
std::vector<std::string> RotatedNames(std::string_view prefix, std::string_view row);

}  // namespace towernames
