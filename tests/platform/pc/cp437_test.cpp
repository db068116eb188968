/*
 * Checks the code page tables in both directions, then the UTF-8 writer and reader against each
 * other, and last the conversion of a whole line. The round trips run over all 256 codes; the
 * reader's failures are covered by a table of hand-made byte sequences.
 */
#include "platform/pc/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Form = pc::Utf8Character::Form;

TEST(Cp437, EveryCodeButTheSecondBlankComesBackFromItsGlyph) {
  // Codes 0 and 32 both show as a blank, so the way back has to settle on one, and the loop below
  // starts at 1.
  EXPECT_EQ(pc::Cp437ToUnicode(0), U' ');
  EXPECT_EQ(pc::UnicodeToCp437(U' '), 32) << "the blank is 32, not 0";
  // The counter is an int because a std::uint8_t would wrap from 255 to 0 and never reach 256.
  for (int code = 1; code < 256; ++code) {
    SCOPED_TRACE(code);
    EXPECT_EQ(pc::UnicodeToCp437(pc::Cp437ToUnicode(static_cast<std::uint8_t>(code))), code);
  }
  EXPECT_EQ(pc::UnicodeToCp437(U'\u20AC'), std::nullopt) << "the euro sign is not in the code page";
}

TEST(Cp437, EveryGlyphReadsBackFromItsUtf8) {
  for (int code = 0; code < 256; ++code) {
    SCOPED_TRACE(code);
    const char32_t glyph = pc::Cp437ToUnicode(static_cast<std::uint8_t>(code));
    std::string utf8;
    pc::AppendUtf8(utf8, glyph);
    const pc::Utf8Character read = pc::ReadUtf8(utf8);
    EXPECT_EQ(read.form, Form::Whole);
    EXPECT_EQ(read.code_point, glyph);
    EXPECT_EQ(read.length, utf8.size());
  }
}

TEST(Cp437, ReadsOneUtf8CharacterAndTellsMalformedAndCutOnesApart) {
  struct Case {
    const char* what;
    std::string bytes;
    Form form;
    char32_t code_point;
    std::size_t length;
  };
  // The length is what the reader consumed, also on failure. In e2 96 'y' it is 2, which leaves
  // the 'y' to be read as a character of its own. The overlong c0 af would decode to 0x2f, ed a0
  // 80 to 0xd800 and f4 90 80 80 to 0x110000; each is consumed whole, and the code point is
  // reported as 0.
  const Case cases[] = {
      {"ASCII, the rest left", "yz", Form::Whole, U'y', 1},
      {"two bytes", "\xc3\xa9!", Form::Whole, U'\u00E9', 2},
      {"three bytes", "\xe2\x96\x91", Form::Whole, U'\u2591', 3},
      {"four bytes, the last of Unicode", "\xf4\x8f\xbf\xbf", Form::Whole, U'\U0010FFFF', 4},
      {"cut after its lead", "\xe2", Form::Cut, 0, 1},
      {"cut inside", "\xf0\x9f\x98", Form::Cut, 0, 3},
      {"a stray continuation byte", "\x80y", Form::Malformed, 0, 1},
      {"a byte that leads nothing", "\xf8\x80", Form::Malformed, 0, 1},
      {"broken off by another character", "\xe2\x96y", Form::Malformed, 0, 2},
      {"overlong two bytes, taken whole", "\xc0\xaf", Form::Malformed, 0, 2},
      {"overlong three bytes, taken whole", "\xe0\x81\xb9", Form::Malformed, 0, 3},
      {"a surrogate", "\xed\xa0\x80", Form::Malformed, 0, 3},
      {"past Unicode's end", "\xf4\x90\x80\x80", Form::Malformed, 0, 4},
      {"a lead past Unicode's, taken whole", "\xf5\x80\x80\x80z", Form::Malformed, 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const pc::Utf8Character read = pc::ReadUtf8(c.bytes);
    EXPECT_EQ(read.form, c.form);
    EXPECT_EQ(read.length, c.length);
    EXPECT_EQ(read.code_point, c.code_point);
  }
}

// A line written before the screen is taken: glyphs in UTF-8, the line's end as controls.
TEST(Cp437, ALineOfTextIsItsGlyphsWithCarriageReturnAndLineFeedKept) {
  EXPECT_EQ(pc::LineTextToUtf8("\x0f Morvane \xda\xc4\xbf\r\n"), "\u263c Morvane \u250c\u2500\u2510\r\n");
  EXPECT_EQ(pc::LineTextToUtf8("\x01\x7f"), "\u263a\u2302");
  EXPECT_EQ(pc::LineTextToUtf8(""), "");
}

}  // namespace
