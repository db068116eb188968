#include "tests/support/terminal_keys.h"

#include <map>

namespace test_support {

const std::vector<std::string>& SequencesOf(Key key) {
  // From the terminals' own documentation: xterm's ctlseqs (normal and application cursor keys,
  // SS3 P-S for F1-F4), rxvt's and the VT220's ESC [ n ~, and the Linux console's console_codes.
  static const std::map<Key, std::vector<std::string>> sequences = {
      {Key::Up, {"\x1b[A", "\x1bOA"}},
      {Key::Down, {"\x1b[B", "\x1bOB"}},
      {Key::Right, {"\x1b[C", "\x1bOC"}},
      {Key::Left, {"\x1b[D", "\x1bOD"}},
      {Key::Home, {"\x1b[H", "\x1bOH", "\x1b[1~", "\x1b[7~"}},
      {Key::End, {"\x1b[F", "\x1bOF", "\x1b[4~", "\x1b[8~"}},
      {Key::F1, {"\x1bOP", "\x1b[11~", "\x1b[[A"}},
      {Key::F2, {"\x1bOQ", "\x1b[12~", "\x1b[[B"}},
      {Key::F3, {"\x1bOR", "\x1b[13~", "\x1b[[C"}},
      {Key::F4, {"\x1bOS", "\x1b[14~", "\x1b[[D"}},
      {Key::F10, {"\x1b[21~"}},
  };
  return sequences.at(key);
}

namespace {
std::string HexByte(unsigned char byte) {
  constexpr char Digits[] = "0123456789ABCDEF";
  return {'0', 'x', Digits[byte >> 4], Digits[byte & 0x0F]};
}
}  // namespace

std::string Spelled(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
    if (!out.empty()) out += ' ';
    const auto byte = static_cast<unsigned char>(c);
    if (byte == 0x1b) out += "ESC";
    else if (byte < 0x20 || byte >= 0x7f) out += HexByte(byte);
    else out += c;
  }
  return out;
}

}  // namespace test_support
