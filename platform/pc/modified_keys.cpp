#include "platform/pc/modified_keys.h"

#include <array>

namespace pc {

namespace {

struct ModifiedCodes {
  std::uint8_t alone, shift, control, alt;
};

// The IBM enhanced keyboard's BIOS codes (its extended keyboard read). With Shift the cursor
// keys keep their own codes; the function keys have codes of their own with each shift key.
constexpr std::array<ModifiedCodes, 22> Codes = {{
    {scan::F1, 84, 94, 104},
    {scan::F2, 85, 95, 105},
    {scan::F3, 86, 96, 106},
    {scan::F4, 87, 97, 107},
    {scan::F5, 88, 98, 108},
    {scan::F6, 89, 99, 109},
    {scan::F7, 90, 100, 110},
    {scan::F8, 91, 101, 111},
    {scan::F9, 92, 102, 112},
    {scan::F10, 93, 103, 113},
    {scan::F11, 135, 137, 139},
    {scan::F12, 136, 138, 140},
    {scan::Up, scan::Up, 141, 152},
    {scan::Down, scan::Down, 145, 160},
    {scan::Left, scan::Left, 115, 155},
    {scan::Right, scan::Right, 116, 157},
    {scan::Home, scan::Home, 119, 151},
    {scan::End, scan::End, 117, 159},
    {scan::PageUp, scan::PageUp, 132, 153},
    {scan::PageDown, scan::PageDown, 118, 161},
    {scan::Insert, scan::Insert, 146, 162},
    {scan::Delete, scan::Delete, 147, 163},
}};

// A typing key's words from the BIOS, scan code high and character low: alone, with Shift, Ctrl
// and Alt; 0 where it gives none.
struct TypingCodes {
  std::uint16_t alone, shift, control, alt;
};

// The IBM enhanced keyboard's BIOS words for the typing keys of the US layout (its extended
// keyboard read), row by row. A word whose character is 0 is an extended key, 0 and its scan code.
constexpr std::array<TypingCodes, 52> Typing = {{
    {0x011B, 0x011B, 0x011B, 0x0100},  // Esc
    {0x0231, 0x0221, 0x0000, 0x7800},  // 1 !
    {0x0332, 0x0340, 0x0300, 0x7900},  // 2 @
    {0x0433, 0x0423, 0x0000, 0x7A00},  // 3 #
    {0x0534, 0x0524, 0x0000, 0x7B00},  // 4 $
    {0x0635, 0x0625, 0x0000, 0x7C00},  // 5 %
    {0x0736, 0x075E, 0x071E, 0x7D00},  // 6 ^
    {0x0837, 0x0826, 0x0000, 0x7E00},  // 7 &
    {0x0938, 0x092A, 0x0000, 0x7F00},  // 8 *
    {0x0A39, 0x0A28, 0x0000, 0x8000},  // 9 (
    {0x0B30, 0x0B29, 0x0000, 0x8100},  // 0 )
    {0x0C2D, 0x0C5F, 0x0C1F, 0x8200},  // - _
    {0x0D3D, 0x0D2B, 0x0000, 0x8300},  // = +
    {0x0E08, 0x0E08, 0x0E7F, 0x0E00},  // Backspace
    {0x0F09, 0x0F00, 0x9400, 0xA500},  // Tab
    {0x1071, 0x1051, 0x1011, 0x1000},  // q
    {0x1177, 0x1157, 0x1117, 0x1100},  // w
    {0x1265, 0x1245, 0x1205, 0x1200},  // e
    {0x1372, 0x1352, 0x1312, 0x1300},  // r
    {0x1474, 0x1454, 0x1414, 0x1400},  // t
    {0x1579, 0x1559, 0x1519, 0x1500},  // y
    {0x1675, 0x1655, 0x1615, 0x1600},  // u
    {0x1769, 0x1749, 0x1709, 0x1700},  // i
    {0x186F, 0x184F, 0x180F, 0x1800},  // o
    {0x1970, 0x1950, 0x1910, 0x1900},  // p
    {0x1A5B, 0x1A7B, 0x1A1B, 0x1A00},  // [ {
    {0x1B5D, 0x1B7D, 0x1B1D, 0x1B00},  // ] }
    {0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},  // Enter
    {0x1E61, 0x1E41, 0x1E01, 0x1E00},  // a
    {0x1F73, 0x1F53, 0x1F13, 0x1F00},  // s
    {0x2064, 0x2044, 0x2004, 0x2000},  // d
    {0x2166, 0x2146, 0x2106, 0x2100},  // f
    {0x2267, 0x2247, 0x2207, 0x2200},  // g
    {0x2368, 0x2348, 0x2308, 0x2300},  // h
    {0x246A, 0x244A, 0x240A, 0x2400},  // j
    {0x256B, 0x254B, 0x250B, 0x2500},  // k
    {0x266C, 0x264C, 0x260C, 0x2600},  // l
    {0x273B, 0x273A, 0x0000, 0x2700},  // ; :
    {0x2827, 0x2822, 0x0000, 0x2800},  // ' "
    {0x2960, 0x297E, 0x0000, 0x2900},  // ` ~
    {0x2B5C, 0x2B7C, 0x2B1C, 0x2B00},  // \ |
    {0x2C7A, 0x2C5A, 0x2C1A, 0x2C00},  // z
    {0x2D78, 0x2D58, 0x2D18, 0x2D00},  // x
    {0x2E63, 0x2E43, 0x2E03, 0x2E00},  // c
    {0x2F76, 0x2F56, 0x2F16, 0x2F00},  // v
    {0x3062, 0x3042, 0x3002, 0x3000},  // b
    {0x316E, 0x314E, 0x310E, 0x3100},  // n
    {0x326D, 0x324D, 0x320D, 0x3200},  // m
    {0x332C, 0x333C, 0x0000, 0x3300},  // , <
    {0x342E, 0x343E, 0x0000, 0x3400},  // . >
    {0x352F, 0x353F, 0x0000, 0x3500},  // / ?
    {0x3920, 0x3920, 0x3920, 0x3920},  // Space
}};

constexpr char32_t CharacterOf(std::uint16_t word) { return word & 0xFF; }

std::optional<KeyEvent> KeyOfWord(std::uint16_t word) {
  if (word == 0) return std::nullopt;
  if (CharacterOf(word) != 0) return Plain(static_cast<std::uint8_t>(word & 0xFF));
  return Extended(static_cast<std::uint8_t>(word >> 8));
}

}  // namespace

std::optional<std::uint8_t> ModifiedScan(std::uint8_t scan_code, HeldModifiers held) {
  if (!held.shift && !held.control && !held.alt) return scan_code;
  for (const ModifiedCodes& codes : Codes) {
    if (codes.alone != scan_code) continue;
    // The BIOS looks at Alt first, then Ctrl, then Shift: Ctrl+Shift+F1 is Ctrl+F1.
    if (held.alt) return codes.alt;
    if (held.control) return codes.control;
    return codes.shift;
  }
  return std::nullopt;
}

std::optional<KeyEvent> TypingKey(char32_t character, HeldModifiers held) {
  if (character == 0) return std::nullopt;  // the character of an extended key's word
  for (const TypingCodes& codes : Typing) {
    const bool alone = CharacterOf(codes.alone) == character;
    if (!alone && CharacterOf(codes.shift) != character) continue;
    // As for the extended keys, Alt comes first, then Ctrl, then Shift.
    if (held.alt) return KeyOfWord(codes.alt);
    if (held.control) return KeyOfWord(codes.control);
    return KeyOfWord(held.shift || !alone ? codes.shift : codes.alone);
  }
  return std::nullopt;
}

}  // namespace pc
