// Arrays indexed from 1, as the tablets' tables are numbered (Elements 1..4, items 1..5).
#pragma once

#include <array>
#include <cassert>
#include <cstddef>

namespace tables {

template <typename T, std::size_t N>
struct OneBased {
  std::array<T, N> items;

  constexpr const T& operator[](int index) const {
    assert(index >= 1 && index <= static_cast<int>(N));
    return items[static_cast<std::size_t>(index - 1)];
  }
  static constexpr int Count() { return static_cast<int>(N); }
};

}  // namespace tables
