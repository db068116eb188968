// The four Elements that name the WatchTowers and their Lesser Corners, and CornerIndex, the
// number of a Lesser Corner among all sixteen.
#pragma once

#include <cstdint>
#include <string_view>

#include "tables/one_based.h"

namespace tables {

enum Element : std::uint8_t { Air = 1, Water = 2, Earth = 3, Fire = 4 };

// The upper-case words in which a chosen tower or corner is held and shown.
inline constexpr OneBased<std::string_view, 4> ElementWords{{"AIR", "WATER", "EARTH", "FIRE"}};

// 1..16: the Air, Water, Earth and Fire corners of the Air tower are 1 to 4, and so on.
constexpr int CornerIndex(int tower, int corner) { return (tower - 1) * 4 + corner; }

}  // namespace tables
