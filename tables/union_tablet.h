// The Union's Tablet (Spirit): four rows of five letters, row r belonging to Element r.
#pragma once

#include <string_view>

namespace tables {

inline constexpr std::string_view UnionTabletLetters =
    "EXARP"
    "HCOMA"
    "NANTA"
    "BITOM";

// The letter at row 1..4 (an Element), column 1..5.
constexpr char UnionTablet(int row, int column) {
  return UnionTabletLetters[static_cast<std::size_t>((row - 1) * 5 + (column - 1))];
}

}  // namespace tables
