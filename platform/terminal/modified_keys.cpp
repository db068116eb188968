#include "platform/terminal/modified_keys.h"

#include <array>

#include "platform/pc/keyboard.h"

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

}  // namespace pc
