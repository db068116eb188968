#include "platform/display/window_keys.h"

#include <cstddef>
#include <cstdint>

#include "platform/pc/cp437.h"
#include "platform/pc/modified_keys.h"

namespace pc {

namespace {

std::optional<KeyEvent> ControlKey(int key_code) {
  if (key_code < 'a' || key_code > 'z') return std::nullopt;
  if (key_code == 'c') return KeyEvent{KeyEvent::Kind::Interrupt, 0};
  return Plain(static_cast<std::uint8_t>(key_code - 'a' + 1));
}

// The scan code of a key the PC gives as 0 and a scan code.
std::optional<std::uint8_t> ExtendedScan(int key_code) {
  namespace key = window_keys;
  if (key_code >= key::F1 && key_code < key::F1 + 10) return static_cast<std::uint8_t>(scan::F1 + (key_code - key::F1));
  switch (key_code) {
    case key::F11: return scan::F11;
    case key::F12: return scan::F12;
    case key::Up: return scan::Up;
    case key::Down: return scan::Down;
    case key::Left: return scan::Left;
    case key::Right: return scan::Right;
    case key::Home: return scan::Home;
    case key::End: return scan::End;
    case key::PageUp: return scan::PageUp;
    case key::PageDown: return scan::PageDown;
    case key::Insert: return scan::Insert;
    case key::Delete: return scan::Delete;
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<KeyEvent> TranslateWindowKey(int key_code, unsigned modifiers) {
  namespace key = window_keys;
  if (modifiers & key::ControlKeys) {
    if (auto control = ControlKey(key_code)) return control;
  }
  if (auto scan_code = ExtendedScan(key_code)) {
    if (modifiers & key::GuiKeys) return std::nullopt;
    const HeldModifiers held{.shift = (modifiers & key::ShiftKeys) != 0,
                             .control = (modifiers & key::ControlKeys) != 0,
                             .alt = (modifiers & key::AltKeys) != 0};
    if (auto code = ModifiedScan(*scan_code, held)) return Extended(*code);
    return std::nullopt;
  }
  switch (key_code) {
    case key::Return:
    case key::KeypadEnter: return Plain(KeyEnter);
    case key::Escape: return Plain(KeyEsc);
    case key::Backspace: return Plain(8);
    case key::Tab: return (modifiers & key::ShiftKeys) ? Extended(scan::ShiftTab) : Plain(9);
    default: return std::nullopt;
  }
}

std::vector<KeyEvent> TranslateWindowText(std::string_view utf8) {
  std::vector<KeyEvent> keys;
  for (std::size_t i = 0; i < utf8.size();) {
    const Utf8Character character = ReadUtf8(utf8.substr(i));
    if (character.form != Utf8Character::Form::Whole) break;  // SDL sends whole characters
    i += character.length;
    const char32_t code_point = character.code_point;
    if (code_point < 0x20 || code_point == 0x7F) continue;  // controls come as key presses
    if (auto code = UnicodeToCp437(code_point)) keys.push_back(Plain(*code));
  }
  return keys;
}

}  // namespace pc
