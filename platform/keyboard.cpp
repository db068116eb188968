#include "platform/keyboard.h"

#include <array>
#include <cctype>

#include "platform/cp437.h"

namespace pc {

namespace {

constexpr char Esc = '\x1B';
constexpr std::size_t LongestSequence = 64;  // longer "sequences" are garbage and are dropped

// Alt + letter or digit: the PC gives 0 and these scan codes (the BIOS keyboard table).
constexpr std::array<std::uint8_t, 26> AltLetterScans = {30, 48, 46, 32, 18, 33, 34, 35, 23,
                                                         36, 37, 38, 50, 49, 24, 25, 16, 19,
                                                         31, 20, 22, 47, 17, 45, 21, 44};
constexpr std::array<std::uint8_t, 10> AltDigitScans = {129, 120, 121, 122, 123,
                                                        124, 125, 126, 127, 128};  // 0..9
constexpr std::uint8_t ShiftTabScan = 15;
constexpr std::uint8_t CtrlAtScan = 3;

KeyEvent Plain(std::uint8_t code) { return {KeyEvent::Kind::Plain, code}; }
KeyEvent Extended(std::uint8_t code) { return {KeyEvent::Kind::Extended, code}; }

// VT220-style ESC [ n ~ keys (xterm, rxvt, the Linux console).
std::optional<std::uint8_t> TildeKey(int n) {
  switch (n) {
    case 1: case 7: return scan::Home;
    case 2: return scan::Insert;
    case 3: return scan::Delete;
    case 4: case 8: return scan::End;
    case 5: return scan::PageUp;
    case 6: return scan::PageDown;
    case 11: return scan::F1;
    case 12: return scan::F2;
    case 13: return scan::F3;
    case 14: return scan::F4;
    case 15: return scan::F5;
    case 17: return scan::F6;
    case 18: return scan::F7;
    case 19: return scan::F8;
    case 20: return scan::F9;
    case 21: return scan::F10;
    case 23: return scan::F11;
    case 24: return scan::F12;
    default: return std::nullopt;
  }
}

// The final letter of ESC [ ... X or ESC O X, for the keys both forms share.
std::optional<std::uint8_t> LetterKey(char final) {
  switch (final) {
    case 'A': return scan::Up;
    case 'B': return scan::Down;
    case 'C': return scan::Right;
    case 'D': return scan::Left;
    case 'H': return scan::Home;
    case 'F': return scan::End;
    case 'P': return scan::F1;
    case 'Q': return scan::F2;
    case 'R': return scan::F3;
    case 'S': return scan::F4;
    default: return std::nullopt;
  }
}

// Keypad keys in application mode (ESC O p .. ESC O y and friends) are their plain characters.
std::optional<std::uint8_t> KeypadKey(char final) {
  if (final >= 'p' && final <= 'y') return static_cast<std::uint8_t>('0' + (final - 'p'));
  switch (final) {
    case 'M': return KeyEnter;
    case 'j': return '*';
    case 'k': return '+';
    case 'm': return '-';
    case 'n': return '.';
    case 'o': return '/';
    default: return std::nullopt;
  }
}

// Result of looking at the bytes from an ESC: how many it takes and what key, if any, they are.
struct Match {
  enum class State { Incomplete, Complete, NotASequence } state;
  std::size_t length = 0;
  std::optional<KeyEvent> key{};
};

Match MatchCsi(std::string_view s) {
  // s starts with ESC [. The Linux console sends F1-F5 as ESC [ [ A .. ESC [ [ E.
  if (s.size() >= 3 && s[2] == '[') {
    if (s.size() < 4) return {Match::State::Incomplete};
    if (s[3] >= 'A' && s[3] <= 'E')
      return {Match::State::Complete, 4, Extended(static_cast<std::uint8_t>(scan::F1 + (s[3] - 'A')))};
    return {Match::State::Complete, 4, std::nullopt};
  }
  std::size_t i = 2;
  while (i < s.size() && s[i] >= 0x30 && s[i] <= 0x3F) ++i;  // parameter bytes
  while (i < s.size() && s[i] >= 0x20 && s[i] <= 0x2F) ++i;  // intermediate bytes
  if (i >= s.size()) {
    if (s.size() > LongestSequence) return {Match::State::Complete, s.size(), std::nullopt};
    return {Match::State::Incomplete};
  }
  const char final = s[i];
  const std::size_t length = i + 1;
  if (final < 0x40 || final > 0x7E) return {Match::State::Complete, i, std::nullopt};

  const std::string_view params = s.substr(2, i - 2);
  const bool private_form = !params.empty() && (params[0] < '0' || params[0] > ';');
  if (private_form) return {Match::State::Complete, length, std::nullopt};  // replies, mouse
  int first = 0;
  for (char c : params) {
    if (c == ';') break;
    if (c < '0' || c > '9' || first > 1000) return {Match::State::Complete, length, std::nullopt};
    first = first * 10 + (c - '0');
  }
  if (final == '~') {
    if (auto key = TildeKey(first)) return {Match::State::Complete, length, Extended(*key)};
    return {Match::State::Complete, length, std::nullopt};
  }
  if (final == 'Z') return {Match::State::Complete, length, Extended(ShiftTabScan)};
  if (auto key = LetterKey(final)) return {Match::State::Complete, length, Extended(*key)};
  return {Match::State::Complete, length, std::nullopt};
}

Match MatchSs3(std::string_view s) {
  // s starts with ESC O; the key is the next byte (modifier digits may come before it).
  std::size_t i = 2;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
  if (i >= s.size()) return {Match::State::Incomplete};
  const char final = s[i];
  if (auto key = LetterKey(final)) return {Match::State::Complete, i + 1, Extended(*key)};
  if (auto key = KeypadKey(final)) return {Match::State::Complete, i + 1, Plain(*key)};
  return {Match::State::Complete, i + 1, std::nullopt};
}

Match MatchEscape(std::string_view s) {
  if (s.size() < 2) return {Match::State::Incomplete};
  if (s[1] == '[') return MatchCsi(s);
  if (s[1] == 'O') return MatchSs3(s);
  const auto c = static_cast<unsigned char>(s[1]);
  if (std::isalpha(c)) {
    return {Match::State::Complete, 2, Extended(AltLetterScans[std::tolower(c) - 'a'])};
  }
  if (std::isdigit(c)) return {Match::State::Complete, 2, Extended(AltDigitScans[c - '0'])};
  return {Match::State::NotASequence};
}

// Length of the UTF-8 sequence that `lead` starts, or 0 for a byte that cannot lead one.
std::size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

void TerminalKeyDecoder::Feed(std::string_view bytes, long long now_ms, std::vector<KeyEvent>& out) {
  if (bytes.empty()) return;
  if (pending_.empty()) pending_since_ms_ = now_ms;
  pending_.append(bytes);
  const std::size_t before = pending_.size();
  Decode(false, out);
  if (!pending_.empty() && pending_.size() < before) pending_since_ms_ = now_ms;
}

void TerminalKeyDecoder::Expire(long long now_ms, std::vector<KeyEvent>& out) {
  if (pending_.empty() || now_ms - pending_since_ms_ < EscapeDelayMs) return;
  Decode(true, out);
}

std::optional<int> TerminalKeyDecoder::MsUntilExpiry(long long now_ms) const {
  if (pending_.empty()) return std::nullopt;
  const long long left = pending_since_ms_ + EscapeDelayMs - now_ms;
  return left > 0 ? static_cast<int>(left) : 0;
}

// `final` means no more bytes will join the pending ones: what is unfinished is taken as it is.
void TerminalKeyDecoder::Decode(bool final, std::vector<KeyEvent>& out) {
  std::size_t i = 0;
  const std::string_view s = pending_;
  while (i < s.size()) {
    const auto byte = static_cast<unsigned char>(s[i]);
    if (byte == Esc) {
      const Match m = MatchEscape(s.substr(i));
      if (m.state == Match::State::Incomplete && !final) break;
      if (m.state == Match::State::Complete) {
        if (m.key) out.push_back(*m.key);
        i += m.length;
      } else {  // a lone Esc, or Esc followed by a byte that starts no sequence
        out.push_back(Plain(KeyEsc));
        i += 1;
      }
      continue;
    }
    if (byte >= 0x80) {
      const std::size_t length = Utf8Length(byte);
      if (length == 0) {
        ++i;
        continue;
      }
      if (s.size() - i < length && !final) break;
      char32_t cp = byte & (0xFF >> (length + 1));
      std::size_t k = 1;
      for (; k < length && i + k < s.size(); ++k) {
        const auto next = static_cast<unsigned char>(s[i + k]);
        if ((next & 0xC0) != 0x80) break;
        cp = (cp << 6) | (next & 0x3F);
      }
      if (k == length) {
        if (auto code = UnicodeToCp437(cp)) out.push_back(Plain(*code));
      }
      i += k;
      continue;
    }
    if (byte == 0x03) {
      out.push_back({KeyEvent::Kind::Interrupt, 0});
    } else if (byte == 0x7F) {
      out.push_back(Plain(8));  // Backspace
    } else if (byte == 0x00) {
      out.push_back(Extended(CtrlAtScan));
    } else {
      out.push_back(Plain(byte));
    }
    ++i;
  }
  pending_.erase(0, i);
}

}  // namespace pc
