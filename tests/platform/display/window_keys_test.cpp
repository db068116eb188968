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
  constexpr unsigned None = 0, LeftShift = 0x0001, RightShift = 0x0002, LeftControl = 0x0040, RightControl = 0x0080,
                     LeftAlt = 0x0100, RightAlt = 0x0200, LeftGui = 0x0400, NumLock = 0x1000;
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
      {"Shift+F1", key::F1, LeftShift, Extended(84)},
      {"Shift+F10", key::F10, RightShift, Extended(93)},
      {"Ctrl+F1", key::F1, LeftControl, Extended(94)},
      {"Ctrl+F10", key::F10, LeftControl, Extended(103)},
      {"Alt+F1", key::F1, LeftAlt, Extended(104)},
      {"Alt+F10", key::F10, RightAlt, Extended(113)},
      {"Shift+F11", key::F11, LeftShift, Extended(135)},
      {"Shift+F12", key::F12, LeftShift, Extended(136)},
      {"Ctrl+F11", key::F11, RightControl, Extended(137)},
      {"Ctrl+F12", key::F12, LeftControl, Extended(138)},
      {"Alt+F11", key::F11, LeftAlt, Extended(139)},
      {"Alt+F12", key::F12, LeftAlt, Extended(140)},
      {"Shift+Up is Up", key::Up, LeftShift, Extended(72)},
      {"Shift+Delete is Delete", key::Delete, LeftShift, Extended(83)},
      {"Ctrl+Left", key::Left, LeftControl, Extended(115)},
      {"Ctrl+Right", key::Right, LeftControl, Extended(116)},
      {"Ctrl+End", key::End, LeftControl, Extended(117)},
      {"Ctrl+Page Down", key::PageDown, LeftControl, Extended(118)},
      {"Ctrl+Home", key::Home, LeftControl, Extended(119)},
      {"Ctrl+Page Up", key::PageUp, LeftControl, Extended(132)},
      {"Ctrl+Up", key::Up, LeftControl, Extended(141)},
      {"Ctrl+Down", key::Down, RightControl, Extended(145)},
      {"Ctrl+Insert", key::Insert, LeftControl, Extended(146)},
      {"Ctrl+Delete", key::Delete, LeftControl, Extended(147)},
      {"Alt+Home", key::Home, LeftAlt, Extended(151)},
      {"Alt+Up", key::Up, LeftAlt, Extended(152)},
      {"Alt+Page Up", key::PageUp, LeftAlt, Extended(153)},
      {"Alt+Left", key::Left, LeftAlt, Extended(155)},
      {"Alt+Right", key::Right, LeftAlt, Extended(157)},
      {"Alt+End", key::End, LeftAlt, Extended(159)},
      {"Alt+Down", key::Down, RightAlt, Extended(160)},
      {"Alt+Page Down", key::PageDown, LeftAlt, Extended(161)},
      {"Alt+Insert", key::Insert, LeftAlt, Extended(162)},
      {"Alt+Delete", key::Delete, LeftAlt, Extended(163)},
      {"Ctrl+Shift is Ctrl", key::F10, LeftControl | LeftShift, Extended(103)},
      {"Ctrl+Alt is Alt", key::Down, LeftControl | LeftAlt, Extended(160)},
      {"Num Lock changes nothing", key::F10, NumLock, Extended(68)},
      {"the GUI key, which the PC lacks, with F10", key::F10, LeftGui, std::nullopt},
      {"the GUI key with Down", key::Down, LeftGui | LeftShift, std::nullopt},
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
      {"a letter code page 437 has", "\xc3\xa9", {Plain(0x82)}},  // é
      {"a sign code page 437 has", "\xc2\xa3", {Plain(0x9C)}},    // £
      {"a character it lacks", "\xe2\x82\xac", {}},               // €
      {"a control character", "\t", {}},
      {"a stray continuation byte ends the text", "a\x80z", {Plain('a')}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pc::TranslateWindowText(c.utf8), c.expected);
  }
}

}  // namespace
