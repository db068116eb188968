// Code page 437, the PC's character set, and its Unicode glyphs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pc {

// The Unicode code point shown for a code page 437 code. Codes below 32 are glyphs too
// (15 is the sun, 1 the smiling face); code 0 shows as a blank.
char32_t Cp437ToUnicode(std::uint8_t code);
// The code page 437 code whose glyph is `code_point`, if it has one.
std::optional<std::uint8_t> UnicodeToCp437(char32_t code_point);
// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t code_point);
// A line of code page 437 text as a terminal shows it: each code's glyph in UTF-8, carriage
// return and line feed kept as the controls they are.
std::string LineTextToUtf8(std::string_view cp437_text);

// The UTF-8 character at the start of some bytes, as a reader of typed text takes it.
struct Utf8Character {
  enum class Form {
    Whole,      // a character, written as UTF-8 allows
    Malformed,  // no character: its bytes are skipped as one
    Cut,        // the bytes end inside a character that may yet be whole
  };
  Form form = Form::Malformed;
  char32_t code_point = 0;  // of a whole character
  // The bytes it takes: a whole character's; a malformed one's up to the byte that cannot go on
  // with it (a lead of no character is one byte); for a cut one, those there are.
  std::size_t length = 0;
};
// Reads the character that `bytes` (not empty) starts. A lead byte claims the bytes its bits say,
// even for forms UTF-8 forbids (overlong, surrogates, past U+10FFFF), so that such a sequence is
// skipped whole rather than its followers taken for other characters.
Utf8Character ReadUtf8(std::string_view bytes);

}  // namespace pc
