/*
 * Checks pc::ModifiedScan against a table of scan codes and held modifiers. Alt outranks Ctrl and
 * Ctrl outranks Shift, so F10 gives 93 with Shift but 103 with Ctrl and Shift together.
 */
#include "platform/terminal/modified_keys.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "platform/pc/keyboard.h"

namespace {

using pc::HeldModifiers;
namespace scan = pc::scan;

TEST(ModifiedScan, FollowsTheBiosRules) {
  struct Case {
    const char* what;
    std::uint8_t scan_code;
    HeldModifiers held;
    // Empty when the combination yields no key, as for Alt with scan code 15; that differs from an
    // unchanged code.
    std::optional<std::uint8_t> code;
  };
  const Case cases[] = {
      {"any key alone is itself", 45, {}, 45},
      {"Shift with a cursor key is the key", scan::End, {.shift = true}, scan::End},
      {"Shift with a function key", scan::F10, {.shift = true}, 93},
      {"Ctrl before Shift", scan::F10, {.shift = true, .control = true}, 103},
      {"Alt before Ctrl", scan::Down, {.control = true, .alt = true}, 160},
      {"Alt before Shift", scan::F12, {.shift = true, .alt = true}, 140},
      {"a modified key the BIOS has no code for", 15, {.alt = true}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(pc::ModifiedScan(c.scan_code, c.held), c.code);
  }
}

}  // namespace
