// Keys as a test scripts them: the bytes the BIOS key queue hands a program, an extended key as 0
// and its scan code. Scripts add up: Down + Down + Enter chooses the third item of a menu.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/pc/keyboard.h"

namespace headless {

using Keys = std::vector<std::uint8_t>;

inline Keys operator+(Keys a, const Keys& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

inline const Keys Up{0, pc::scan::Up}, Down{0, pc::scan::Down}, F10{0, pc::scan::F10};
inline const Keys Enter{pc::KeyEnter}, Esc{pc::KeyEsc};

// Chooses item `k` of a menu just drawn: Down k - 1 times, then Enter.
inline Keys Item(int k) {
  Keys keys;
  for (int i = 1; i < k; ++i) keys = keys + Down;
  return keys + Enter;
}

}  // namespace headless
