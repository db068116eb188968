#include "platform/terminal/key_forms.h"

#include <array>
#include <cstdint>

#include "platform/pc/cp437.h"
#include "platform/pc/modified_keys.h"

namespace pc {

namespace {

constexpr std::uint8_t CtrlC = 3;
constexpr std::uint8_t Backspace = 8;
constexpr KeyEvent Interrupt{KeyEvent::Kind::Interrupt, 0};

// What a row takes for a form's parameters, and what it reads in them.
enum class Parameters {
  None,            // none
  Modifier,        // xterm's modifier, alone or after the key number 1, or none: [[1;]m]
  KeyNumber,       // a VT220 key number and xterm's modifier: n[;m]
  KeyNumberAlone,  // a VT220 key number alone: n
  CharacterCode,   // a character's code and xterm's modifier: c[;m]
  OtherKey,        // xterm's modifyOtherKeys form, 27 first: 27;m;c
  Answer,          // an answer's: digits and semicolons, after a marker ? or > or none
  PrivateAnswer,   // an answer's after the marker ?, which alone tells it from a key's
  Any,             // not read
};

// What a row's form stands for.
enum class Reading {
  TheByte,              // the plain key of the byte's own code
  Key,                  // the row's `key`
  ExtendedKey,          // the extended key `scan`, held with `held` and the parameters' modifier
  Vt220Key,             // the extended key the VT220 key number names, held likewise
  TypingKey,            // the typing key `typing` (0: the one that types the final) with `held`
  ParametersTypingKey,  // the typing key the parameters name, with their modifier
  TypedCharacter,       // the code page's character for the form's code point
  Answer,               // the terminal's answer
};

struct Form {
  Introducer introducer;
  char first, last;  // the final bytes it takes, from first to last
  Parameters parameters;
  Reading reading;
  KeyEvent key{};
  std::uint8_t scan = 0;
  char typing = 0;
  HeldModifiers held{};
};

constexpr HeldModifiers Shift{.shift = true};
constexpr HeldModifiers Ctrl{.control = true};
constexpr HeldModifiers CtrlShift{.shift = true, .control = true};
constexpr HeldModifiers Alt{.alt = true};
constexpr HeldModifiers CtrlAlt{.control = true, .alt = true};

constexpr Form Bytes(char first, char last, Reading reading, KeyEvent key = {}) {
  return {Introducer::Byte, first, last, Parameters::None, reading, key};
}
constexpr Form AltAnd(char first, char last, char typing = 0, HeldModifiers held = Alt) {
  return {Introducer::Escape, first, last, Parameters::None, Reading::TypingKey, {}, 0, typing, held};
}
constexpr Form ExtendedForm(Introducer introducer, char final, Parameters parameters, std::uint8_t scan,
                            HeldModifiers held = {}) {
  return {introducer, final, final, parameters, Reading::ExtendedKey, {}, scan, 0, held};
}
constexpr Form Vt220Form(char final, Parameters parameters, HeldModifiers held = {}) {
  return {Introducer::Csi, final, final, parameters, Reading::Vt220Key, {}, 0, 0, held};
}
constexpr Form KeypadForm(char final, char plain) {
  return {Introducer::Ss3, final, final, Parameters::Modifier, Reading::Key, Plain(static_cast<std::uint8_t>(plain))};
}

constexpr Introducer Csi = Introducer::Csi;
constexpr Introducer Ss3 = Introducer::Ss3;
constexpr Introducer LinuxFunction = Introducer::LinuxFunction;
constexpr Parameters Modifier = Parameters::Modifier;
constexpr Parameters None = Parameters::None;

// Every form of every key and answer: xterm's normal and application modes with its modifier
// parameter, VT220-style keys, rxvt's own finals for Shift and Ctrl and its ESC before a key for
// Alt, the Linux console's function keys, the CSI u and modifyOtherKeys forms of the typing keys,
// Alt as ESC before a key, and the answers the programs ask for. The first row that takes a form
// gives its meaning.
constexpr std::array Forms = {
    // Bytes: a key each, the PC's of that code. Backspace sends DEL, and Ctrl-@ (the PC's Ctrl+2)
    // NUL; Ctrl-C ends the program wherever it is typed.
    Bytes('\x03', '\x03', Reading::Key, Interrupt),
    Bytes('\x7f', '\x7f', Reading::Key, Plain(Backspace)),
    Bytes('\0', '\0', Reading::Key, Extended(3)),
    Bytes('\0', '\x7f', Reading::TheByte),
    Form{Introducer::Character, 0, 0, None, Reading::TypedCharacter},

    // Alt sent as ESC before the key's own byte: the PC's one key for the pair (modified_keys.h).
    // Before another byte the ESC is the Esc key, typed just before it.
    AltAnd('a', 'z'),
    AltAnd('A', 'Z'),
    AltAnd('0', '9'),
    AltAnd('\r', '\r'),
    AltAnd('\x7f', '\x7f', Backspace),
    AltAnd('\t', '\t'),
    AltAnd(' ', ' '),
    AltAnd('\n', '\n', 'j', CtrlAlt),  // Ctrl+J is the line feed
    AltAnd('\x1b', '\x1b'),
    AltAnd('[', '['),  // ESC [ alone, or cut short by a control byte

    // xterm: ESC [ X and ESC O X, X naming the key, with its modifier parameter.
    ExtendedForm(Csi, 'A', Modifier, scan::Up),
    ExtendedForm(Csi, 'B', Modifier, scan::Down),
    ExtendedForm(Csi, 'C', Modifier, scan::Right),
    ExtendedForm(Csi, 'D', Modifier, scan::Left),
    ExtendedForm(Csi, 'H', Modifier, scan::Home),
    ExtendedForm(Csi, 'F', Modifier, scan::End),
    ExtendedForm(Csi, 'P', Modifier, scan::F1),
    ExtendedForm(Csi, 'Q', Modifier, scan::F2),
    ExtendedForm(Csi, 'R', Modifier, scan::F3),
    ExtendedForm(Csi, 'S', Modifier, scan::F4),
    ExtendedForm(Ss3, 'A', Modifier, scan::Up),
    ExtendedForm(Ss3, 'B', Modifier, scan::Down),
    ExtendedForm(Ss3, 'C', Modifier, scan::Right),
    ExtendedForm(Ss3, 'D', Modifier, scan::Left),
    ExtendedForm(Ss3, 'H', Modifier, scan::Home),
    ExtendedForm(Ss3, 'F', Modifier, scan::End),
    ExtendedForm(Ss3, 'P', Modifier, scan::F1),
    ExtendedForm(Ss3, 'Q', Modifier, scan::F2),
    ExtendedForm(Ss3, 'R', Modifier, scan::F3),
    ExtendedForm(Ss3, 'S', Modifier, scan::F4),
    ExtendedForm(Csi, 'Z', None, scan::ShiftTab),

    // rxvt: the arrows with Shift (ESC [ a .. d) and with Ctrl (ESC O a .. d).
    ExtendedForm(Csi, 'a', None, scan::Up, Shift),
    ExtendedForm(Csi, 'b', None, scan::Down, Shift),
    ExtendedForm(Csi, 'c', None, scan::Right, Shift),
    ExtendedForm(Csi, 'd', None, scan::Left, Shift),
    ExtendedForm(Ss3, 'a', None, scan::Up, Ctrl),
    ExtendedForm(Ss3, 'b', None, scan::Down, Ctrl),
    ExtendedForm(Ss3, 'c', None, scan::Right, Ctrl),
    ExtendedForm(Ss3, 'd', None, scan::Left, Ctrl),

    // VT220-style keys, ESC [ n ~ with xterm's modifier; rxvt's ^ with Ctrl, @ with Ctrl and
    // Shift, and $ with Shift.
    Vt220Form('~', Parameters::KeyNumber),
    Vt220Form('^', Parameters::KeyNumber, Ctrl),
    Vt220Form('@', Parameters::KeyNumber, CtrlShift),
    Vt220Form('$', Parameters::KeyNumberAlone, Shift),

    // The Linux console's F1 to F5: ESC [ [ A .. E.
    ExtendedForm(LinuxFunction, 'A', None, scan::F1),
    ExtendedForm(LinuxFunction, 'B', None, scan::F2),
    ExtendedForm(LinuxFunction, 'C', None, scan::F3),
    ExtendedForm(LinuxFunction, 'D', None, scan::F4),
    ExtendedForm(LinuxFunction, 'E', None, scan::F5),

    // The typing keys with their modifiers, in the CSI u form (kitty, foot, iTerm2, xterm's
    // formatOtherKeys) and in xterm's modifyOtherKeys form.
    Form{Csi, 'u', 'u', Parameters::CharacterCode, Reading::ParametersTypingKey},
    Form{Csi, '~', '~', Parameters::OtherKey, Reading::ParametersTypingKey},

    // The keypad in application mode: its plain characters.
    KeypadForm('M', '\r'),
    KeypadForm('j', '*'),
    KeypadForm('k', '+'),
    KeypadForm('m', '-'),
    KeypadForm('n', '.'),
    KeypadForm('o', '/'),
    KeypadForm('p', '0'),
    KeypadForm('q', '1'),
    KeypadForm('r', '2'),
    KeypadForm('s', '3'),
    KeypadForm('t', '4'),
    KeypadForm('u', '5'),
    KeypadForm('v', '6'),
    KeypadForm('w', '7'),
    KeypadForm('x', '8'),
    KeypadForm('y', '9'),

    // The answers the programs ask for: the device attributes, the window reports, the graphics
    // attributes (xterm's largest sixel image; without the ? it is Shift+F4, above) and kitty's
    // graphics replies.
    Form{Csi, 'c', 'c', Parameters::Answer, Reading::Answer},
    Form{Csi, 't', 't', Parameters::Answer, Reading::Answer},
    Form{Csi, 'S', 'S', Parameters::PrivateAnswer, Reading::Answer},
    Form{Introducer::GraphicsString, 0, 0, Parameters::Any, Reading::Answer},
};

// VT220-style ESC [ n ~ keys (xterm, rxvt, the Linux console). F13 to F20 are what rxvt and the
// Linux console send for Shift with F3 to F10 (Shift with F1 and F2 sends F11 and F12).
struct Vt220Key {
  int number;
  std::uint8_t scan;
  HeldModifiers held{};
};
constexpr std::array<Vt220Key, 28> Vt220Keys = {{
    {1, scan::Home},       {2, scan::Insert},     {3, scan::Delete},      {4, scan::End},        {5, scan::PageUp},
    {6, scan::PageDown},   {7, scan::Home},       {8, scan::End},         {11, scan::F1},        {12, scan::F2},
    {13, scan::F3},        {14, scan::F4},        {15, scan::F5},         {17, scan::F6},        {18, scan::F7},
    {19, scan::F8},        {20, scan::F9},        {21, scan::F10},        {23, scan::F11},       {24, scan::F12},
    {25, scan::F3, Shift}, {26, scan::F4, Shift}, {28, scan::F5, Shift},  {29, scan::F6, Shift}, {31, scan::F7, Shift},
    {32, scan::F8, Shift}, {33, scan::F9, Shift}, {34, scan::F10, Shift},
}};

std::optional<Vt220Key> Vt220KeyNumbered(int number) {
  for (const Vt220Key& key : Vt220Keys) {
    if (key.number == number) return key;
  }
  return std::nullopt;
}

// The numbers of a form's parameters: at most three, digits separated by semicolons.
struct Numbers {
  int count = 0;
  std::array<int, 3> values{};
};

// nullopt when the parameters are anything else (a marker, a sub-parameter, a number past any
// character's code): no key's.
std::optional<Numbers> NumbersOf(std::string_view parameters) {
  constexpr int Largest = 0x10FFFF;
  Numbers numbers;
  if (parameters.empty()) return numbers;
  numbers.count = 1;
  for (char c : parameters) {
    if (c == ';') {
      if (numbers.count == static_cast<int>(numbers.values.size())) return std::nullopt;
      ++numbers.count;
      continue;
    }
    int& value = numbers.values[static_cast<std::size_t>(numbers.count - 1)];
    if (c < '0' || c > '9' || value > Largest) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return numbers;
}

// An answer's parameters: digits and semicolons after a marker, ? or >, or none.
bool AnswerParameters(std::string_view parameters) {
  if (!parameters.empty() && (parameters[0] == '?' || parameters[0] == '>')) parameters.remove_prefix(1);
  for (char c : parameters) {
    if ((c < '0' || c > '9') && c != ';') return false;
  }
  return true;
}

// What a row reads in a form's parameters: a key number or a character's code, and xterm's
// modifier (1: none held).
struct ParametersRead {
  int number = 0;
  int modifier = 1;
};

std::optional<ParametersRead> Read(Parameters taken, std::string_view parameters) {
  if (taken == Parameters::Any) return ParametersRead{};
  if (taken == Parameters::Answer || taken == Parameters::PrivateAnswer) {
    const bool marked = parameters.starts_with('?');
    if (AnswerParameters(parameters) && (marked || taken == Parameters::Answer)) return ParametersRead{};
    return std::nullopt;
  }
  const std::optional<Numbers> numbers = NumbersOf(parameters);
  if (!numbers) return std::nullopt;
  const int count = numbers->count;
  const auto& n = numbers->values;
  switch (taken) {
    case Parameters::None:
      if (count == 0) return ParametersRead{};
      break;
    case Parameters::Modifier:
      if (count == 0) return ParametersRead{};
      if (count == 1) return ParametersRead{.modifier = n[0]};
      if (count == 2 && n[0] == 1) return ParametersRead{.modifier = n[1]};
      break;
    case Parameters::KeyNumber:
    case Parameters::CharacterCode:
      if (count == 1) return ParametersRead{.number = n[0]};
      if (count == 2) return ParametersRead{.number = n[0], .modifier = n[1]};
      break;
    case Parameters::KeyNumberAlone:
      if (count == 1) return ParametersRead{.number = n[0]};
      break;
    case Parameters::OtherKey:
      if (count == 3 && n[0] == 27) return ParametersRead{.number = n[2], .modifier = n[1]};
      break;
    case Parameters::Answer:
    case Parameters::PrivateAnswer:
    case Parameters::Any: break;
  }
  return std::nullopt;
}

// xterm's modifier parameter: 1 and the sum of Shift 1, Alt 2, Ctrl 4, Meta 8 (and further bits
// of terminals with more modifiers still); nullopt with one the PC lacks (Meta and past it).
std::optional<HeldModifiers> XtermModifiers(int parameter) {
  if (parameter <= 1) return HeldModifiers{};
  const int bits = parameter - 1;
  if (bits > 7) return std::nullopt;
  return HeldModifiers{.shift = (bits & 1) != 0, .control = (bits & 4) != 0, .alt = (bits & 2) != 0};
}

HeldModifiers Together(HeldModifiers a, HeldModifiers b) {
  return {.shift = a.shift || b.shift, .control = a.control || b.control, .alt = a.alt || b.alt};
}

// An extended key held with `held` and the modifier parameter: the PC's code for them together.
FormMeaning HeldKey(std::uint8_t scan_code, HeldModifiers held, int modifier) {
  const std::optional<HeldModifiers> more = XtermModifiers(modifier);
  if (!more) return {};
  if (auto code = ModifiedScan(scan_code, Together(held, *more))) return {Extended(*code)};
  return {};
}

// Ctrl-C ends the program in whatever form it comes.
KeyEvent Typed(KeyEvent key) { return key == Plain(CtrlC) ? Interrupt : key; }

// A character typed is its code page code, if it has one. One the code page shows at a control
// position (the arrow at 27, the note at 13) is a character still, not the control the PC's
// keyboard gives for Esc or Enter: the PC could not type it, and it is ignored.
std::optional<KeyEvent> TypedCharacter(char32_t code_point) {
  const std::optional<std::uint8_t> code = UnicodeToCp437(code_point);
  if (!code || *code < 0x20 || *code == 0x7F) return std::nullopt;
  return Plain(*code);
}

// The typing key the parameters name, with their modifier.
FormMeaning ParametersTypingKey(const ParametersRead& read) {
  const std::optional<HeldModifiers> held = XtermModifiers(read.modifier);
  if (!held) return {};
  // Terminals send Backspace as DEL.
  const auto character = static_cast<char32_t>(read.number == 0x7F ? Backspace : read.number);
  if (auto key = TypingKey(character, *held)) return {Typed(*key)};
  // A character of no key of the PC's is itself, typed alone or with Shift.
  if (!held->control && !held->alt) return {TypedCharacter(character)};
  return {};
}

TerminalReply Answer(const InputForm& form) {
  TerminalReply reply;
  std::string_view parameters = form.parameters;
  if (form.introducer == Introducer::GraphicsString) {
    reply.final = TerminalReply::GraphicsFinal;
  } else {
    reply.final = form.final;
    if (!parameters.empty() && (parameters[0] == '?' || parameters[0] == '>')) {
      reply.marker = parameters[0];
      parameters.remove_prefix(1);
    }
  }
  reply.parameters = parameters;
  return reply;
}

std::optional<FormMeaning> MeaningOfRow(const Form& row, const InputForm& form, const ParametersRead& read) {
  // rxvt's ESC before a key's sequence is Alt with it, for the extended keys alone.
  const HeldModifiers alt{.alt = form.after_esc};
  if (row.reading == Reading::ExtendedKey) return HeldKey(row.scan, Together(row.held, alt), read.modifier);
  if (row.reading == Reading::Vt220Key) {
    const std::optional<Vt220Key> key = Vt220KeyNumbered(read.number);
    if (!key) return std::nullopt;
    return HeldKey(key->scan, Together(Together(key->held, row.held), alt), read.modifier);
  }
  if (form.after_esc) return std::nullopt;
  switch (row.reading) {
    case Reading::TheByte: return FormMeaning{Plain(static_cast<std::uint8_t>(form.final))};
    case Reading::Key: return FormMeaning{row.key};
    case Reading::TypingKey: {
      const char32_t typing = static_cast<unsigned char>(row.typing != 0 ? row.typing : form.final);
      const std::optional<KeyEvent> key = TypingKey(typing, row.held);
      return FormMeaning{key ? std::optional(Typed(*key)) : std::nullopt};
    }
    case Reading::ParametersTypingKey: return ParametersTypingKey(read);
    case Reading::TypedCharacter: return FormMeaning{TypedCharacter(form.code_point)};
    case Reading::Answer: return FormMeaning{std::nullopt, Answer(form)};
    case Reading::ExtendedKey:
    case Reading::Vt220Key: break;
  }
  return std::nullopt;
}

}  // namespace

std::optional<FormMeaning> MeaningOf(const InputForm& form) {
  if (!form.intermediates.empty()) return std::nullopt;
  const auto final = static_cast<unsigned char>(form.final);
  for (const Form& row : Forms) {
    if (row.introducer != form.introducer) continue;
    if (final < static_cast<unsigned char>(row.first) || final > static_cast<unsigned char>(row.last)) continue;
    if (const std::optional<ParametersRead> read = Read(row.parameters, form.parameters))
      return MeaningOfRow(row, form, *read);
  }
  return std::nullopt;
}

}  // namespace pc
