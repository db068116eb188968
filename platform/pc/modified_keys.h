// The PC's codes for the keys held down with Shift, Ctrl or Alt. The terminal and the window both
// tell which of these were held; the codes are the BIOS's, so a program sees the keys it would
// have seen on the PC.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/pc/keyboard.h"

namespace pc {

// The PC's shift keys held with a key.
struct HeldModifiers {
  bool shift = false;
  bool control = false;
  bool alt = false;
};

// The scan code the BIOS gives for the extended key `scan_code` (its code alone) with `held`,
// or nullopt when it gives none: such a key is ignored.
std::optional<std::uint8_t> ModifiedScan(std::uint8_t scan_code, HeldModifiers held);

// The key the BIOS gives for a typing key (one that types a character alone) with `held`, or
// nullopt when it gives none. The key is named by the character it types alone: a letter in
// lower case, a digit, a punctuation mark, or Enter 13, Esc 27, Backspace 8, Tab 9, Space 32;
// the character it types with Shift names it too, Shift then being held ('A', '!').
std::optional<KeyEvent> TypingKey(char32_t character, HeldModifiers held);

}  // namespace pc
