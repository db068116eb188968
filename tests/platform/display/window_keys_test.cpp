#include "platform/display/window_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

namespace key = pc::window_keys;
using Kind = pc::KeyEvent::Kind;

pc::KeyEvent Plain(int code) { return {Kind::Plain, static_cast<std::uint8_t>(code)}; }
pc::KeyEvent Extended(int scan) { return {Kind::Extended, static_cast<std::uint8_t>(scan)}; }

TEST(WindowKeys, KeyPressesBecomePcCodes) {
  constexpr unsigned None = 0, LeftShift = 0x0001, RightControl = 0x0080, LeftControl = 0x0040;
  struct Case {
    const char* name;
    int key_code;
    unsigned modifiers;
    std::optional<pc::KeyEvent> expected;
  };
  const Case cases[] = {
      {"F10", key::F10, None, Extended(68)},
      {"F1", key::F1, None, Extended(59)},
      {"F11", key::F11, None, Extended(133)},
      {"F12", key::F12, None, Extended(134)},
      {"Up", key::Up, None, Extended(72)},
      {"Down", key::Down, None, Extended(80)},
      {"Left", key::Left, None, Extended(75)},
      {"Right", key::Right, None, Extended(77)},
      {"Home", key::Home, None, Extended(71)},
      {"End", key::End, None, Extended(79)},
      {"Page Up", key::PageUp, None, Extended(73)},
      {"Page Down", key::PageDown, None, Extended(81)},
      {"Insert", key::Insert, None, Extended(82)},
      {"Delete", key::Delete, None, Extended(83)},
      {"Enter", key::Return, None, Plain(13)},
      {"keypad Enter", key::KeypadEnter, None, Plain(13)},
      {"Esc", key::Escape, None, Plain(27)},
      {"Backspace", key::Backspace, None, Plain(8)},
      {"Tab", key::Tab, None, Plain(9)},
      {"Shift-Tab", key::Tab, LeftShift, Extended(15)},
      {"Ctrl-A", 'a', LeftControl, Plain(1)},
      {"Ctrl-Z", 'z', RightControl, Plain(26)},
      {"Ctrl-C ends the program", 'c', LeftControl, pc::KeyEvent{Kind::Interrupt, 0}},
      {"a letter types text instead", 'y', None, std::nullopt},
      {"a shifted letter types text instead", 'y', LeftShift, std::nullopt},
      {"a digit types text instead", '7', None, std::nullopt},
      {"Ctrl with a digit has no code", '7', LeftControl, std::nullopt},
      {"Ctrl with F10 is F10", key::F10, LeftControl, Extended(68)},
      {"a key the PC lacks", key::ScancodeBit | 104 /* F13 */, None, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pc::TranslateWindowKey(c.key_code, c.modifiers), c.expected);
  }
}

TEST(WindowKeys, TypedTextBecomesItsCodePage437Codes) {
  struct Case {
    const char* name;
    std::string utf8;
    std::vector<pc::KeyEvent> expected;
  };
  const Case cases[] = {
      {"a letter", "y", {Plain('y')}},
      {"a capital", "Y", {Plain('Y')}},
      {"several at once", "Ab1 ", {Plain('A'), Plain('b'), Plain('1'), Plain(' ')}},
      {"a letter code page 437 has", "\xc3\xa9", {Plain(0x82)}},   // é
      {"a sign code page 437 has", "\xc2\xa3", {Plain(0x9C)}},     // £
      {"a character it lacks", "\xe2\x82\xac", {}},                // €
      {"a control character", "\t", {}},
      {"a stray continuation byte ends the text", "a\x80z", {Plain('a')}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pc::TranslateWindowText(c.utf8), c.expected);
  }
}

}  // namespace
