// The menus' labels and where their framed items stand on the 80 x 25 screen (1-based column of
// every box of a menu, and the top row of each item's box). Labels are centred in blanks that
// belong to them; the inner double blanks are part of the labels.
#pragma once

#include <cstdint>
#include <string_view>

#include "tables/one_based.h"

namespace tables {

inline constexpr OneBased<std::string_view, 5> ElementMenu{{
    "       Air       ",
    "      Water      ",
    "      Earth      ",
    "      Fire       ",
    "      Spirit     ",
}};
inline constexpr std::int8_t ElementMenuColumn = 30;
inline constexpr OneBased<std::int8_t, 5> ElementMenuRows{{5, 9, 13, 17, 21}};

inline constexpr OneBased<std::string_view, 5> CornerMenu{{
    "      Great  Cross      ",
    "  Lesser Corner of Air  ",
    " Lesser Corner of Water ",
    " Lesser Corner of Earth ",
    " Lesser Corner of  Fire ",
}};
inline constexpr std::int8_t CornerMenuColumn = 27;
inline constexpr OneBased<std::int8_t, 5> CornerMenuRows{{5, 9, 13, 17, 21}};

// towernames only.
inline constexpr OneBased<std::string_view, 3> PartMenu{{
    "  Sephirotic Cross  ",
    "  Kerubic  Squares  ",
    "   Lesser Squares   ",
}};
inline constexpr std::int8_t PartMenuColumn = 28;
inline constexpr OneBased<std::int8_t, 3> PartMenuRows{{10, 14, 18}};

}  // namespace tables
