// Code page 437, the PC's character set, and its Unicode glyphs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace pc {

// The Unicode code point shown for a code page 437 code. Codes below 32 are glyphs too
// (15 is the sun, 1 the smiling face); code 0 shows as a blank.
char32_t Cp437ToUnicode(std::uint8_t code);
// The code page 437 code whose glyph is `code_point`, if it has one.
std::optional<std::uint8_t> UnicodeToCp437(char32_t code_point);
// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t code_point);

}  // namespace pc
