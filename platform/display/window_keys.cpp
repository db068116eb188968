#include "platform/display/window_keys.h"

#include <cstddef>
#include <cstdint>

#include "platform/cp437.h"

namespace pc {

namespace {

std::optional<KeyEvent> ControlKey(int key_code) {
  if (key_code < 'a' || key_code > 'z') return std::nullopt;
  if (key_code == 'c') return KeyEvent{KeyEvent::Kind::Interrupt, 0};
  return Plain(static_cast<std::uint8_t>(key_code - 'a' + 1));
}

}  // namespace

std::optional<KeyEvent> TranslateWindowKey(int key_code, unsigned modifiers) {
  namespace key = window_keys;
  if (modifiers & key::ControlKeys) {
    if (auto control = ControlKey(key_code)) return control;
  }
  if (key_code >= key::F1 && key_code < key::F1 + 10)
    return Extended(static_cast<std::uint8_t>(scan::F1 + (key_code - key::F1)));
  switch (key_code) {
    case key::Return:
    case key::KeypadEnter: return Plain(KeyEnter);
    case key::Escape: return Plain(KeyEsc);
    case key::Backspace: return Plain(8);
    case key::Tab: return (modifiers & key::ShiftKeys) ? Extended(scan::ShiftTab) : Plain(9);
    case key::F11: return Extended(scan::F11);
    case key::F12: return Extended(scan::F12);
    case key::Up: return Extended(scan::Up);
    case key::Down: return Extended(scan::Down);
    case key::Left: return Extended(scan::Left);
    case key::Right: return Extended(scan::Right);
    case key::Home: return Extended(scan::Home);
    case key::End: return Extended(scan::End);
    case key::PageUp: return Extended(scan::PageUp);
    case key::PageDown: return Extended(scan::PageDown);
    case key::Insert: return Extended(scan::Insert);
    case key::Delete: return Extended(scan::Delete);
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
