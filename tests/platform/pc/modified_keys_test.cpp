/*
 * Checks, by table, how held modifiers change a key. ModifiedScan starts from a scan code and
 * TypingKey from a character, which may already be the shifted one. Both let Alt win over Ctrl and
 * Ctrl over Shift, and both return an empty optional when the combination has no code.
 */
#include "platform/pc/modified_keys.h"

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
    std::optional<std::uint8_t> code;
  };
  // F10 is scan code 68: Shift makes it 93 and Ctrl 103, and with both held the result is 103. A
  // cursor key ignores Shift and keeps its own code.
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

TEST(TypingKey, FollowsTheBiosRules) {
  using pc::Extended;
  using pc::KeyEvent;
  using pc::Plain;
  struct Case {
    const char* what;
    char32_t character;
    HeldModifiers held;
    std::optional<KeyEvent> key;
  };
  // Ctrl with a letter gives its place in the alphabet, whichever case came in: 'q' and 'Q' are
  // both 17, 'a' is 1. Alt gives an extended key, so 'q' becomes scan code 16 where Ctrl gave a
  // plain 17. Space is the exception and stays plain under Alt.
  const Case cases[] = {
      {"a letter alone", 'q', {}, Plain('q')},
      {"a letter with Shift", 'q', {.shift = true}, Plain('Q')},
      {"a letter with Ctrl", 'q', {.control = true}, Plain(17)},
      {"a letter with Alt", 'q', {.alt = true}, Extended(16)},
      {"the shifted character names the key with Shift", 'Q', {}, Plain('Q')},
      {"and with Ctrl is the letter with Ctrl", 'Q', {.control = true}, Plain(17)},
      {"a shifted digit", '!', {}, Plain('!')},
      {"Shift+Enter is Enter", 13, {.shift = true}, Plain(13)},
      {"Ctrl+Enter is the line feed", 13, {.control = true}, Plain(10)},
      {"Alt+Enter", 13, {.alt = true}, Extended(0x1C)},
      {"Shift+Esc is Esc", 27, {.shift = true}, Plain(27)},
      {"Alt+Esc", 27, {.alt = true}, Extended(0x01)},
      {"Ctrl+Backspace", 8, {.control = true}, Plain(127)},
      {"Alt+Backspace", 8, {.alt = true}, Extended(0x0E)},
      {"Shift+Tab", 9, {.shift = true}, Extended(15)},
      {"Ctrl+Tab", 9, {.control = true}, Extended(0x94)},
      {"Alt+Tab", 9, {.alt = true}, Extended(0xA5)},
      {"Alt+Space is the space", ' ', {.alt = true}, Plain(' ')},
      {"Ctrl+2 is Ctrl-@, an extended key", '2', {.control = true}, Extended(3)},
      {"Ctrl+[ is Esc", '[', {.control = true}, Plain(27)},
      {"Alt before Ctrl", 'j', {.control = true, .alt = true}, Extended(0x24)},
      {"Ctrl before Shift", 'a', {.shift = true, .control = true}, Plain(1)},
      {"a digit with Ctrl the BIOS has no code for", '1', {.control = true}, std::nullopt},
      {"a character of no key", U'\u00e9', {}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An empty optional equals only another empty one, so a key reported where none is expected
    // fails, and so does a missing key.
    EXPECT_EQ(pc::TypingKey(c.character, c.held), c.key);
  }
}

}  // namespace
