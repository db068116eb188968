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

// Bytes in the UTF-8 character that `lead` starts; 0 when it starts none.
std::size_t Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead < 0xC2) return 0;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  return lead < 0xF5 ? 4 : 0;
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
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = Utf8Length(lead);
    if (length == 0 || i + length > utf8.size()) break;  // SDL sends whole characters
    char32_t code_point = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k)
      code_point = (code_point << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += length;
    if (code_point < 0x20 || code_point == 0x7F) continue;  // controls come as key presses
    if (auto code = UnicodeToCp437(code_point)) keys.push_back(Plain(*code));
  }
  return keys;
}

}  // namespace pc
