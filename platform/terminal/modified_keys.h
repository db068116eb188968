// The PC's codes for the extended keys held down with Shift, Ctrl or Alt. The terminal and the
// window both tell which of these were held; the codes are the BIOS's, so a program sees the
// keys it would have seen on the PC.
#pragma once

#include <cstdint>
#include <optional>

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

}  // namespace pc
