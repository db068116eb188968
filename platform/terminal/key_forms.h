// What each form a terminal sends stands for: the PC's key, the terminal's answer to a question,
// or nothing. One table holds every form of every key, in every make and mode of terminal
// (ESC [ A and ESC O A for Up, four forms of F1, ...), whatever the terminfo entry lists.
#pragma once

#include <optional>
#include <string>

#include "platform/pc/keyboard.h"
#include "platform/terminal/input_parser.h"

namespace pc {

// The terminal's answer to a question it was asked, as it came among the keys: ESC [ marker
// parameters final, where the final is c for the device attributes, t for a window report and S
// for a graphics attribute; or the kitty graphics protocol's reply, ESC _ G keys ; message ESC \,
// whose final is G.
struct TerminalReply {
  static constexpr char GraphicsFinal = 'G';
  char marker = 0;         // '?' or '>' before the parameters; 0 when there is none
  std::string parameters;  // digits and semicolons; a graphics reply's keys and message as sent
  char final = 0;
  friend bool operator==(const TerminalReply&, const TerminalReply&) = default;
};

// What a form stands for.
struct FormMeaning {
  std::optional<KeyEvent> key{};  // none: a key the PC has no code for, or a report of no use
  std::optional<TerminalReply> reply{};
};

// The meaning of `form`, or nullopt when it is none of the table's forms: an ESC that begins it
// is then the Esc key of its own, and anything else is no key.
std::optional<FormMeaning> MeaningOf(const InputForm& form);

}  // namespace pc
