// Keys typed in the picture's window, as the PC's keyboard gives them. SDL reports a key press by
// its key code, and the text a press types as a separate event; keys that type text (letters,
// digits, punctuation, in the user's layout) come from the text, the others from the key code.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/pc/keyboard.h"

namespace pc::window_keys {

// SDL's key codes (SDL_keycode.h) for the keys that type no text: a key with a character is that
// character's code, the others are their scan code with bit 30 set. The window display checks
// each against SDL's own.
inline constexpr int ScancodeBit = 1 << 30;
inline constexpr int Backspace = 8, Tab = 9, Return = 13, Escape = 27, Delete = 127;
inline constexpr int F1 = ScancodeBit | 58, F10 = ScancodeBit | 67, F11 = ScancodeBit | 68, F12 = ScancodeBit | 69;
inline constexpr int Insert = ScancodeBit | 73, Home = ScancodeBit | 74, PageUp = ScancodeBit | 75,
                     End = ScancodeBit | 77, PageDown = ScancodeBit | 78, Right = ScancodeBit | 79,
                     Left = ScancodeBit | 80, Down = ScancodeBit | 81, Up = ScancodeBit | 82;
inline constexpr int KeypadEnter = ScancodeBit | 88;
// SDL's modifier bits (SDL_Keymod): left and right of each; GUI is the Windows or Command key.
inline constexpr unsigned ShiftKeys = 0x0003, ControlKeys = 0x00C0, AltKeys = 0x0300, GuiKeys = 0x0C00;

}  // namespace pc::window_keys

namespace pc {

// The key for a key press, or nullopt for a key that types text or has no PC code. Ctrl with a
// letter is its control code; Ctrl-C ends the program, as in the terminal. The extended keys with
// Shift, Ctrl or Alt are the PC's codes for them; with the GUI key, which the PC lacks, nothing.
std::optional<KeyEvent> TranslateWindowKey(int key_code, unsigned modifiers);
// The keys for typed text (UTF-8): its characters that code page 437 has.
std::vector<KeyEvent> TranslateWindowText(std::string_view utf8);

}  // namespace pc
