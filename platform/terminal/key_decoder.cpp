#include "platform/terminal/key_decoder.h"

#include <array>
#include <utility>

#include "platform/pc/cp437.h"
#include "platform/terminal/modified_keys.h"

namespace pc {

namespace {

constexpr char Esc = '\x1B';
constexpr char Bell = '\x07';
constexpr char CtrlC = '\x03';
// No key's sequence nor answer is longer: a longer one is a report or garbage, taken to its end.
constexpr std::size_t LongestSequence = 128;
// ESC [ M and the button and the position, a byte each.
constexpr std::size_t X10MouseReportLength = 6;

// Alt + letter or digit: the PC gives 0 and these scan codes (the BIOS keyboard table).
constexpr std::array<std::uint8_t, 26> AltLetterScans = {30, 48, 46, 32, 18, 33, 34, 35, 23,
                                                         36, 37, 38, 50, 49, 24, 25, 16, 19,
                                                         31, 20, 22, 47, 17, 45, 21, 44};
constexpr std::array<std::uint8_t, 10> AltDigitScans = {129, 120, 121, 122, 123,
                                                        124, 125, 126, 127, 128};  // 0..9
constexpr std::uint8_t CtrlAtScan = 3;

// The byte that ends a control sequence (ECMA-48's final bytes).
bool FinalByte(char c) { return c >= 0x40 && c <= 0x7E; }

// ESC and a letter or a digit is that key with Alt.
std::optional<KeyEvent> AltKey(char c) {
  if (c >= 'a' && c <= 'z') return Extended(AltLetterScans[static_cast<std::size_t>(c - 'a')]);
  if (c >= 'A' && c <= 'Z') return Extended(AltLetterScans[static_cast<std::size_t>(c - 'A')]);
  if (c >= '0' && c <= '9') return Extended(AltDigitScans[static_cast<std::size_t>(c - '0')]);
  return std::nullopt;
}

// An extended key and the shift keys held with it, as the terminal told them; the PC's code
// for the two together is looked up once the whole sequence is known.
struct HeldKey {
  std::uint8_t scan_code = 0;
  std::optional<HeldModifiers> modifiers = HeldModifiers{};  // nullopt: one the PC lacks (Meta)
};

std::optional<KeyEvent> KeyOf(const HeldKey& key) {
  if (!key.modifiers) return std::nullopt;
  if (auto code = ModifiedScan(key.scan_code, *key.modifiers)) return Extended(*code);
  return std::nullopt;
}

// xterm's modifier parameter: 1 and the sum of Shift 1, Alt 2, Ctrl 4, Meta 8 (and further bits
// of terminals with more modifiers still).
std::optional<HeldModifiers> XtermModifiers(int parameter) {
  if (parameter <= 1) return HeldModifiers{};
  const int bits = parameter - 1;
  if (bits > 7) return std::nullopt;
  return HeldModifiers{.shift = (bits & 1) != 0, .control = (bits & 4) != 0, .alt = (bits & 2) != 0};
}

// VT220-style ESC [ n ~ keys (xterm, rxvt, the Linux console). F13 to F20 are what rxvt and the
// Linux console send for Shift with F3 to F10 (Shift with F1 and F2 sends F11 and F12).
std::optional<HeldKey> TildeKey(int n) {
  constexpr HeldModifiers Shift{.shift = true};
  switch (n) {
    case 1: case 7: return HeldKey{scan::Home};
    case 2: return HeldKey{scan::Insert};
    case 3: return HeldKey{scan::Delete};
    case 4: case 8: return HeldKey{scan::End};
    case 5: return HeldKey{scan::PageUp};
    case 6: return HeldKey{scan::PageDown};
    case 11: return HeldKey{scan::F1};
    case 12: return HeldKey{scan::F2};
    case 13: return HeldKey{scan::F3};
    case 14: return HeldKey{scan::F4};
    case 15: return HeldKey{scan::F5};
    case 17: return HeldKey{scan::F6};
    case 18: return HeldKey{scan::F7};
    case 19: return HeldKey{scan::F8};
    case 20: return HeldKey{scan::F9};
    case 21: return HeldKey{scan::F10};
    case 23: return HeldKey{scan::F11};
    case 24: return HeldKey{scan::F12};
    case 25: return HeldKey{scan::F3, Shift};
    case 26: return HeldKey{scan::F4, Shift};
    case 28: return HeldKey{scan::F5, Shift};
    case 29: return HeldKey{scan::F6, Shift};
    case 31: return HeldKey{scan::F7, Shift};
    case 32: return HeldKey{scan::F8, Shift};
    case 33: return HeldKey{scan::F9, Shift};
    case 34: return HeldKey{scan::F10, Shift};
    default: return std::nullopt;
  }
}

// Adds the modifiers a sequence's form or parameter tells to those of its key.
HeldKey With(HeldKey key, std::optional<HeldModifiers> more) {
  if (!key.modifiers || !more) return {key.scan_code, std::nullopt};
  key.modifiers->shift = key.modifiers->shift || more->shift;
  key.modifiers->control = key.modifiers->control || more->control;
  key.modifiers->alt = key.modifiers->alt || more->alt;
  return key;
}

// rxvt's arrows with Shift (ESC [ a .. d) and with Ctrl (ESC O a .. d).
std::optional<std::uint8_t> RxvtArrow(char final) {
  switch (final) {
    case 'a': return scan::Up;
    case 'b': return scan::Down;
    case 'c': return scan::Right;
    case 'd': return scan::Left;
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

// Result of looking at the bytes from an ESC: how many it takes and what they are.
struct Match {
  enum class State {
    Incomplete,    // may go on in bytes still to come
    Complete,      // `length` bytes, a key, a reply or nothing
    NotASequence,  // a lone Esc: the byte after it starts no sequence
    String,        // the two bytes that open a string, whose content is dropped to its end
    TooLong,       // longer than any key or answer: dropped with the rest of it
  } state;
  std::size_t length = 0;
  std::optional<KeyEvent> key{};
  std::optional<TerminalReply> reply{};
  bool keypad = false;  // TooLong: an ESC O sequence, not an ESC [ one
  std::optional<HeldKey> held{};  // an extended key, whose code `key` then is
};

Match Incomplete() { return {Match::State::Incomplete}; }
Match Complete(std::size_t length, std::optional<KeyEvent> key = std::nullopt) {
  return {Match::State::Complete, length, key};
}
Match Complete(std::size_t length, HeldKey held) {
  Match m = Complete(length, KeyOf(held));
  m.held = held;
  return m;
}

// The numbers of a key's sequence: ESC [ key ; modifiers final, each of them optional.
struct KeyNumbers {
  int count = 0;
  int first = 0;
  int second = 0;
};

// nullopt when the parameters are not at most two numbers of digits: no key's.
std::optional<KeyNumbers> ParseKeyNumbers(std::string_view parameters) {
  KeyNumbers numbers;
  if (parameters.empty()) return numbers;
  numbers.count = 1;
  int* value = &numbers.first;
  for (char c : parameters) {
    if (c == ';') {
      if (numbers.count == 2) return std::nullopt;
      numbers.count = 2;
      value = &numbers.second;
      continue;
    }
    if (c < '0' || c > '9' || *value > 1000) return std::nullopt;
    *value = *value * 10 + (c - '0');
  }
  return numbers;
}

// The answers the programs ask for: ESC [ ? ... c (device attributes), ESC [ ... t (window
// reports) and ESC [ ? ... S (graphics attributes; without the marker it is Shift+F4), their
// parameters digits and semicolons only.
std::optional<TerminalReply> Reply(std::string_view body, char final) {
  if (final != 'c' && final != 't' && final != 'S') return std::nullopt;
  TerminalReply reply;
  reply.final = final;
  if (!body.empty() && (body[0] == '?' || body[0] == '>')) {
    reply.marker = body[0];
    body.remove_prefix(1);
  }
  if (final == 'S' && reply.marker != '?') return std::nullopt;
  for (char c : body) {
    if ((c < '0' || c > '9') && c != ';') return std::nullopt;
  }
  reply.parameters = body;
  return reply;
}

Match MatchCsi(std::string_view s) {
  // s starts with ESC [. The Linux console sends F1-F5 as ESC [ [ A .. ESC [ [ E.
  if (s.size() >= 3 && s[2] == '[') {
    if (s.size() < 4) return Incomplete();
    if (s[3] >= 'A' && s[3] <= 'E') return Complete(4, HeldKey{static_cast<std::uint8_t>(scan::F1 + (s[3] - 'A'))});
    return Complete(FinalByte(s[3]) ? 4 : 3);
  }
  // An X10 mouse report: its three bytes are raw values, whatever they look like.
  if (s.size() >= 3 && s[2] == 'M') {
    if (s.size() < X10MouseReportLength) return Incomplete();
    return Complete(X10MouseReportLength);
  }
  std::size_t i = 2;
  while (i < s.size() && s[i] >= 0x30 && s[i] <= 0x3F) ++i;  // parameter bytes
  const std::size_t parameters_end = i;
  const std::string_view params = s.substr(2, parameters_end - 2);
  // rxvt's Shift with a VT220-style key ends in $, which is no final byte: it ends there.
  if (i < s.size() && s[i] == '$') {
    const auto numbers = ParseKeyNumbers(params);
    if (numbers && numbers->count == 1) {
      if (auto key = TildeKey(numbers->first)) return Complete(i + 1, With(*key, HeldModifiers{.shift = true}));
    }
  }
  // Intermediate bytes; a parameter byte among them spoils the sequence, still taken to its end.
  bool spoilt = false;
  for (; i < s.size() && s[i] >= 0x20 && s[i] <= 0x3F; ++i) spoilt = spoilt || s[i] >= 0x30;
  if (i >= s.size()) {
    if (s.size() > LongestSequence) return {Match::State::TooLong};
    return Incomplete();
  }
  const char final = s[i];
  const std::size_t length = i + 1;
  // A control byte cuts the sequence short; it is a key of its own.
  if (!FinalByte(final)) return Complete(i);
  if (spoilt) return Complete(length);

  if (parameters_end == i) {
    if (auto arrow = RxvtArrow(final); arrow && params.empty())
      return Complete(length, HeldKey{*arrow, HeldModifiers{.shift = true}});
    if (auto reply = Reply(params, final)) return {Match::State::Complete, length, std::nullopt, reply};
  }
  // Private forms (ESC [ < for SGR mouse reports, ESC [ ? for modes) are reports, not keys.
  const auto numbers = ParseKeyNumbers(params);
  if (!numbers || parameters_end != i) return Complete(length);
  const auto modifiers = XtermModifiers(numbers->count == 2 ? numbers->second : 1);
  // VT220-style keys: ~ alone, and rxvt's ^ with Ctrl and @ with Ctrl and Shift.
  if (final == '~' || final == '^' || final == '@') {
    const auto key = numbers->count > 0 ? TildeKey(numbers->first) : std::nullopt;
    if (!key) return Complete(length);
    const HeldModifiers form{.shift = final == '@', .control = final != '~'};
    return Complete(length, With(With(*key, form), modifiers));
  }
  if (final == 'Z') return Complete(length, HeldKey{scan::ShiftTab});
  if (auto key = LetterKey(final)) {
    // ESC [ 1 ; m X, and the older ESC [ m X.
    if (numbers->count == 2 && numbers->first != 1) return Complete(length);
    const int modifier = numbers->count == 2 ? numbers->second : numbers->count == 1 ? numbers->first : 1;
    return Complete(length, With(HeldKey{*key}, XtermModifiers(modifier)));
  }
  return Complete(length);  // urxvt's mouse reports (ESC [ b ; x ; y M), focus reports, ...
}

Match MatchSs3(std::string_view s) {
  // s starts with ESC O; the key is the next byte (xterm's modifier digits may come before it).
  std::size_t i = 2;
  int modifier = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
    if (modifier <= 1000) modifier = modifier * 10 + (s[i] - '0');
    ++i;
  }
  if (i >= s.size()) {
    if (s.size() > LongestSequence) return {Match::State::TooLong, 0, std::nullopt, std::nullopt, true};
    return Incomplete();
  }
  const char final = s[i];
  if (!FinalByte(final)) return i == 2 ? Complete(2, AltKey('O')) : Complete(i);
  if (auto key = LetterKey(final)) return Complete(i + 1, With(HeldKey{*key}, XtermModifiers(modifier)));
  if (auto arrow = RxvtArrow(final); arrow && i == 2)
    return Complete(i + 1, HeldKey{*arrow, HeldModifiers{.control = true}});
  if (auto key = KeypadKey(final)) return Complete(i + 1, Plain(*key));
  return Complete(i + 1);
}

// The escape sequences that open a string: DCS, SOS, OSC, PM and APC.
bool OpensString(char c) { return c == 'P' || c == 'X' || c == ']' || c == '^' || c == '_'; }

// s starts with ESC _ G: a kitty graphics reply, printable and ended by ST, is handed over whole.
// Anything else that begins so (a BEL, a control byte, an ESC that cuts it short, a string too
// long for a reply) is a string like any other, dropped to its end.
Match MatchGraphicsReply(std::string_view s) {
  constexpr std::size_t Opening = 3;
  std::size_t i = Opening;
  for (; i < s.size() && i < LongestSequence; ++i) {
    if (s[i] == Esc) {
      if (i + 1 == s.size()) return Incomplete();
      if (s[i + 1] != '\\') break;
      TerminalReply reply;
      reply.final = TerminalReply::GraphicsFinal;
      reply.parameters = s.substr(Opening, i - Opening);
      return {Match::State::Complete, i + 2, std::nullopt, reply};
    }
    if (s[i] < 0x20 || s[i] > 0x7E) break;
  }
  if (i == s.size() && i < LongestSequence) return Incomplete();
  return {Match::State::String, 2};
}

bool OpensKeySequence(char c) { return c == '[' || c == 'O'; }

Match MatchKeySequence(std::string_view s) {
  const Match m = s[1] == '[' ? MatchCsi(s) : MatchSs3(s);
  if (m.state == Match::State::Complete && m.length > LongestSequence) return Complete(m.length);
  return m;
}

Match MatchEscape(std::string_view s) {
  if (s.size() < 2) return Incomplete();
  if (OpensKeySequence(s[1])) return MatchKeySequence(s);
  // rxvt sends an extended key with Alt as ESC before the key's own sequence. Before anything
  // else (an answer, a report) the ESC is the Esc key.
  if (s[1] == Esc) {
    if (s.size() < 3) return Incomplete();
    if (!OpensKeySequence(s[2])) return {Match::State::NotASequence};
    const Match inner = MatchKeySequence(s.substr(1));
    if (inner.state == Match::State::Incomplete) return inner;
    if (inner.state != Match::State::Complete || !inner.held) return {Match::State::NotASequence};
    return Complete(inner.length + 1, With(*inner.held, HeldModifiers{.alt = true}));
  }
  if (OpensString(s[1])) {
    if (s.size() < 3) return Incomplete();
    if (s[1] == '_' && s[2] == TerminalReply::GraphicsFinal) return MatchGraphicsReply(s);
    // No string starts with ESC: ESC P ESC is Alt+P, then another key.
    if (s[2] != Esc || !AltKey(s[1])) return {Match::State::String, 2};
  }
  if (auto key = AltKey(s[1])) return Complete(2, key);
  return {Match::State::NotASequence};
}

// Decodes the UTF-8 character that `s` starts; returns the bytes taken, 0 to wait for more. A
// malformed character is one ignored key, never another character.
std::size_t DecodeUtf8(std::string_view s, bool final, std::vector<KeyEvent>& out) {
  const Utf8Character character = ReadUtf8(s);
  if (character.form == Utf8Character::Form::Cut) return final ? character.length : 0;
  if (character.form == Utf8Character::Form::Whole) {
    if (auto code = UnicodeToCp437(character.code_point)) out.push_back(Plain(*code));
  }
  return character.length;
}

}  // namespace

void TerminalKeyDecoder::Feed(std::string_view bytes, long long arrived_after_ms, long long read_ms,
                              std::vector<KeyEvent>& out) {
  if (bytes.empty()) return;
  // What is pending and was not followed within its delay is decided before the new bytes.
  if (Pending() && arrived_after_ms - pending_since_ms_ >= Delay()) Decode(true, out);
  pending_.append(bytes);
  Decode(false, out);
  if (Pending()) pending_since_ms_ = read_ms;
}

void TerminalKeyDecoder::Expire(long long now_ms, std::vector<KeyEvent>& out) {
  if (Pending() && now_ms - pending_since_ms_ >= Delay()) Decode(true, out);
}

std::optional<int> TerminalKeyDecoder::MsUntilExpiry(long long now_ms) const {
  if (!Pending()) return std::nullopt;
  const long long left = pending_since_ms_ + Delay() - now_ms;
  return left > 0 ? static_cast<int>(left) : 0;
}

std::vector<TerminalReply> TerminalKeyDecoder::TakeReplies() { return std::exchange(replies_, {}); }

int TerminalKeyDecoder::Delay() const {
  const bool awaited = replies_awaited_until_ms_ && pending_since_ms_ < *replies_awaited_until_ms_;
  return awaited ? ReplyDelayMs : EscapeDelayMs;
}

// `final` means no more bytes will join the pending ones: what is unfinished is decided as it is.
void TerminalKeyDecoder::Decode(bool final, std::vector<KeyEvent>& out) {
  std::size_t i = 0;
  const std::string_view s = pending_;
  while (i < s.size()) {
    if (swallowing_ != Swallowing::Nothing) {
      i += Swallow(s.substr(i));
      if (swallowing_ != Swallowing::Nothing && i < s.size()) break;  // an ESC that may begin ST
      continue;
    }
    const auto byte = static_cast<unsigned char>(s[i]);
    std::size_t taken = 1;
    if (byte == Esc) {
      taken = DecodeEscape(s.substr(i), final, out);
    } else if (byte >= 0x80) {
      taken = DecodeUtf8(s.substr(i), final, out);
    } else if (byte == CtrlC) {
      out.push_back({KeyEvent::Kind::Interrupt, 0});
    } else if (byte == 0x7F) {
      out.push_back(Plain(8));  // Backspace
    } else if (byte == 0x00) {
      out.push_back(Extended(CtrlAtScan));
    } else {
      out.push_back(Plain(byte));
    }
    if (taken == 0) break;
    i += taken;
  }
  if (final) {
    // A string or an over-long sequence cut off is over; so is an ESC that might have ended it.
    swallowing_ = Swallowing::Nothing;
    pending_.clear();
    return;
  }
  pending_.erase(0, i);
}

std::size_t TerminalKeyDecoder::DecodeEscape(std::string_view s, bool final, std::vector<KeyEvent>& out) {
  const Match m = MatchEscape(s);
  switch (m.state) {
    case Match::State::Complete:
      if (m.key) out.push_back(*m.key);
      if (m.reply) {
        if (m.reply->final == 'c' && m.reply->marker == '?') replies_awaited_until_ms_.reset();
        replies_.push_back(*m.reply);
      }
      return m.length;
    case Match::State::String:
      swallowing_ = Swallowing::String;
      return m.length;
    case Match::State::TooLong:
      swallowing_ = m.keypad ? Swallowing::KeypadSequence : Swallowing::ControlSequence;
      return s.size();
    case Match::State::NotASequence:
      out.push_back(Plain(KeyEsc));
      return 1;
    case Match::State::Incomplete:
      break;
  }
  if (!final) return 0;
  // Nothing more is coming. Esc and one byte can be typed (Alt and a key, or Esc then a key);
  // more than that unfinished is a report cut off, and is dropped.
  if (s.size() == 2) {
    if (auto key = AltKey(s[1])) {
      out.push_back(*key);
      return 2;
    }
  }
  if (s.size() <= 2 || s[1] == Esc) {
    out.push_back(Plain(KeyEsc));
    return 1;
  }
  return s.size();
}

std::size_t TerminalKeyDecoder::Swallow(std::string_view s) {
  std::size_t i = 0;
  switch (swallowing_) {
    case Swallowing::ControlSequence:
      while (i < s.size() && s[i] >= 0x20 && s[i] <= 0x3F) ++i;
      break;
    case Swallowing::KeypadSequence:
      while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
      break;
    case Swallowing::String:
      // Ended by BEL or ST (ESC \); another ESC cuts it short and begins a sequence of its own;
      // Ctrl-C is still the user's.
      for (; i < s.size(); ++i) {
        if (s[i] == Bell) {
          swallowing_ = Swallowing::Nothing;
          return i + 1;
        }
        if (s[i] == CtrlC) {
          swallowing_ = Swallowing::Nothing;
          return i;
        }
        if (s[i] == Esc) {
          if (i + 1 == s.size()) return i;
          swallowing_ = Swallowing::Nothing;
          return s[i + 1] == '\\' ? i + 2 : i;
        }
      }
      return i;
    case Swallowing::Nothing:
      return 0;
  }
  if (i == s.size()) return i;
  swallowing_ = Swallowing::Nothing;
  return FinalByte(s[i]) ? i + 1 : i;
}

}  // namespace pc
