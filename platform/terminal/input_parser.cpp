#include "platform/terminal/input_parser.h"

#include "platform/pc/cp437.h"

namespace pc {

namespace {

using Swallowed = InputParser::Swallowed;
using Dollar = InputParser::Dollar;

constexpr char Esc = '\x1B';
constexpr char Bell = '\x07';
constexpr char CtrlC = '\x03';
// No key's sequence nor answer is longer: a longer one is a report or garbage, taken to its end.
constexpr std::size_t LongestSequence = 128;
// ESC [ M and the button and the position, a byte each.
constexpr std::size_t X10MouseReportLength = 6;

// ECMA-48's byte classes.
bool FinalByte(char c) { return c >= 0x40 && c <= 0x7E; }
bool ParameterByte(char c) { return c >= 0x30 && c <= 0x3F; }
bool IntermediateByte(char c) { return c >= 0x20 && c <= 0x2F; }
bool Digit(char c) { return c >= '0' && c <= '9'; }
bool ControlSequenceByte(char c) { return ParameterByte(c) || IntermediateByte(c); }

// The escape sequences that open a string: DCS, SOS, OSC, PM and APC.
bool OpensString(char c) { return c == 'P' || c == 'X' || c == ']' || c == '^' || c == '_'; }

// A piece, and what is to be swallowed after it.
struct Parsed {
  InputPiece piece;
  Swallowed then = Swallowed::Nothing;
};

Parsed Incomplete() { return {}; }
Parsed Nothing(std::size_t length, Swallowed then = Swallowed::Nothing) {
  return {{InputPiece::Kind::Nothing, length}, then};
}
Parsed Form(std::size_t length, InputForm form) { return {{InputPiece::Kind::Form, length, form}}; }
Parsed Byte(char c) { return Form(1, {.introducer = Introducer::Byte, .final = c}); }
Parsed EscapeAnd(char c) { return Form(2, {.introducer = Introducer::Escape, .final = c}); }

// `s`, begun by an ESC, runs out before its sequence is whole. When more may come it waits;
// otherwise Esc and one byte can be typed (Alt and a key, or Esc then a key), and more than that
// unfinished is a report cut off, which is dropped, unless its ESC came before another one.
Parsed Unfinished(std::string_view s, bool final) {
  if (!final) return Incomplete();
  if (s.size() == 1) return Byte(Esc);
  if (s.size() == 2) return EscapeAnd(s[1]);
  if (s[1] == Esc) return Byte(Esc);
  return Nothing(s.size());
}

// s starts with ESC [.
Parsed Csi(std::string_view s, bool final, Dollar dollar) {
  if (s.size() < 3) return Unfinished(s, final);
  if (s[2] == '[') {
    if (s.size() < 4) return Unfinished(s, final);
    if (FinalByte(s[3])) return Form(4, {.introducer = Introducer::LinuxFunction, .final = s[3]});
    return Nothing(3);
  }
  // An X10 mouse report: its three bytes are raw values, whatever they look like.
  if (s[2] == 'M') {
    if (s.size() < X10MouseReportLength) return Unfinished(s, final);
    return Nothing(X10MouseReportLength);
  }
  std::size_t i = 2;
  while (i < s.size() && ParameterByte(s[i])) ++i;
  const std::string_view parameters = s.substr(2, i - 2);
  if (dollar == Dollar::Ends && i < s.size() && s[i] == '$')
    return Form(i + 1, {.introducer = Introducer::Csi, .parameters = parameters, .final = '$'});
  // Intermediate bytes; a parameter byte among them spoils the sequence, still taken to its end.
  const std::size_t intermediates_begin = i;
  bool spoilt = false;
  for (; i < s.size() && ControlSequenceByte(s[i]); ++i) spoilt = spoilt || ParameterByte(s[i]);
  if (i >= s.size()) {
    if (s.size() > LongestSequence) return Nothing(s.size(), Swallowed::ControlSequence);
    return Unfinished(s, final);
  }
  // A control byte cuts the sequence short and is a key of its own; right after ESC [, the pair
  // is Alt and [ typed before it.
  if (!FinalByte(s[i])) return i == 2 ? EscapeAnd('[') : Nothing(i);
  if (spoilt || i + 1 > LongestSequence) return Nothing(i + 1);
  return Form(i + 1, {.introducer = Introducer::Csi,
                      .parameters = parameters,
                      .intermediates = s.substr(intermediates_begin, i - intermediates_begin),
                      .final = s[i]});
}

// s starts with ESC O; the key is the next byte (xterm's modifier digits may come before it).
Parsed Ss3(std::string_view s, bool final) {
  std::size_t i = 2;
  while (i < s.size() && Digit(s[i])) ++i;
  if (i >= s.size()) {
    if (s.size() > LongestSequence) return Nothing(s.size(), Swallowed::KeypadSequence);
    return Unfinished(s, final);
  }
  if (!FinalByte(s[i])) return i == 2 ? EscapeAnd('O') : Nothing(i);
  if (i + 1 > LongestSequence) return Nothing(i + 1);
  return Form(i + 1, {.introducer = Introducer::Ss3, .parameters = s.substr(2, i - 2), .final = s[i]});
}

// s starts with ESC ESC. rxvt sends an extended key with Alt as ESC before the key's own
// sequence; before a byte that opens none the pair is Alt and Esc.
Parsed AfterEsc(std::string_view s, bool final, Dollar dollar) {
  if (s.size() < 3) return Unfinished(s, final);
  if (s[2] != '[' && s[2] != 'O') return EscapeAnd(Esc);
  Parsed inner = s[2] == '[' ? Csi(s.substr(1), final, dollar) : Ss3(s.substr(1), final);
  if (inner.piece.kind == InputPiece::Kind::Incomplete) return inner;
  const Introducer introducer = inner.piece.form.introducer;
  const bool sequence =
      introducer == Introducer::Csi || introducer == Introducer::Ss3 || introducer == Introducer::LinuxFunction;
  // Before anything else (an answer, a report) the ESC is a key of its own.
  if (inner.piece.kind != InputPiece::Kind::Form || !sequence) return Byte(Esc);
  inner.piece.form.after_esc = true;
  ++inner.piece.length;
  return inner;
}

// s starts with ESC _ G: a kitty graphics reply, printable and ended by ST, is taken whole.
// Anything else that begins so (a BEL, a control byte, an ESC that cuts it short, a string too
// long for a reply) is a string like any other, dropped to its end.
Parsed GraphicsString(std::string_view s, bool final) {
  constexpr std::size_t Opening = 3;
  std::size_t i = Opening;
  for (; i < s.size() && i < LongestSequence; ++i) {
    if (s[i] == Esc) {
      if (i + 1 == s.size()) return Unfinished(s, final);
      if (s[i + 1] != '\\') break;
      return Form(i + 2, {.introducer = Introducer::GraphicsString, .parameters = s.substr(Opening, i - Opening)});
    }
    if (s[i] < 0x20 || s[i] > 0x7E) break;
  }
  if (i == s.size() && i < LongestSequence) return Unfinished(s, final);
  return Nothing(2, Swallowed::String);
}

// s starts with ESC and a byte that opens a string.
Parsed String(std::string_view s, bool final) {
  if (s.size() < 3) return Unfinished(s, final);
  if (s[1] == '_' && s[2] == 'G') return GraphicsString(s, final);
  // No string starts with ESC: ESC P ESC is Alt+P, then another key.
  if (s[2] == Esc && s[1] >= 'A' && s[1] <= 'Z') return EscapeAnd(s[1]);
  return Nothing(2, Swallowed::String);
}

Parsed Escape(std::string_view s, bool final, Dollar dollar) {
  if (s.size() < 2) return Unfinished(s, final);
  if (s[1] == '[') return Csi(s, final, dollar);
  if (s[1] == 'O') return Ss3(s, final);
  if (s[1] == Esc) return AfterEsc(s, final, dollar);
  if (OpensString(s[1])) return String(s, final);
  return EscapeAnd(s[1]);
}

// A malformed character is one piece of nothing, never another character.
Parsed Utf8(std::string_view s, bool final) {
  const Utf8Character character = ReadUtf8(s);
  switch (character.form) {
    case Utf8Character::Form::Whole:
      return Form(character.length, {.introducer = Introducer::Character, .code_point = character.code_point});
    case Utf8Character::Form::Cut: return final ? Nothing(character.length) : Incomplete();
    case Utf8Character::Form::Malformed: break;
  }
  return Nothing(character.length);
}

// The bytes of what is being swallowed up to its end and with it, and whether it ended there.
struct Rest {
  std::size_t length;
  bool over;
};

// The rest of a sequence: bytes that go on with it, then its final byte; another byte ends it
// and is not its own.
Rest SequenceRest(std::string_view s, bool (*goes_on)(char)) {
  std::size_t i = 0;
  while (i < s.size() && goes_on(s[i])) ++i;
  if (i == s.size()) return {i, false};
  return {FinalByte(s[i]) ? i + 1 : i, true};
}

// The rest of a string: ended by BEL or ST (ESC \); another ESC cuts it short and begins a
// sequence of its own; Ctrl-C is still the user's.
Rest StringRest(std::string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == Bell) return {i + 1, true};
    if (s[i] == CtrlC) return {i, true};
    if (s[i] == Esc) {
      if (i + 1 == s.size()) return {i, false};  // it may begin ST
      return {s[i + 1] == '\\' ? i + 2 : i, true};
    }
  }
  return {s.size(), false};
}

}  // namespace

InputPiece InputParser::Next(std::string_view bytes, bool final, Dollar dollar) {
  if (swallowing_ != Swallowed::Nothing) {
    const InputPiece swallowed = Swallow(bytes, final);
    if (swallowed.kind != InputPiece::Kind::Nothing || swallowed.length > 0) return swallowed;
  }
  Parsed parsed;
  if (bytes[0] == Esc) parsed = Escape(bytes, final, dollar);
  else if (static_cast<unsigned char>(bytes[0]) >= 0x80) parsed = Utf8(bytes, final);
  else parsed = Byte(bytes[0]);
  swallowing_ = parsed.then;
  return parsed.piece;
}

// Takes bytes of what is being swallowed: none when it ended before them, and then they are
// parsed afresh.
InputPiece InputParser::Swallow(std::string_view s, bool final) {
  const Rest rest = swallowing_ == Swallowed::String           ? StringRest(s)
                    : swallowing_ == Swallowed::KeypadSequence ? SequenceRest(s, Digit)
                                                               : SequenceRest(s, ControlSequenceByte);
  if (rest.over || final) {
    swallowing_ = Swallowed::Nothing;
    return {InputPiece::Kind::Nothing, rest.over ? rest.length : s.size()};
  }
  if (rest.length == 0) return {};  // an ESC, alone, that may begin the string's terminator
  return {InputPiece::Kind::Nothing, rest.length};
}

}  // namespace pc
