#include "platform/help_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(WrapWords, BreaksAtBlanksWithinTheColumnsAndIndentsTheLinesAfterTheFirst) {
  struct Case {
    const char* what;
    std::string text;
    int columns, indent;
    std::string lines;
  };
  const Case cases[] = {
      {"one line that fits", "Pictures here: kitty graphics.", 80, 2, "Pictures here: kitty graphics.\n"},
      {"a line of exactly the columns", "aaaa bbbb", 9, 2, "aaaa bbbb\n"},
      {"one character over", "aaaa bbbbb", 9, 2, "aaaa\n  bbbbb\n"},
      {"the indent counts", "aa bb cc dd ee ff", 8, 3, "aa bb cc\n   dd ee\n   ff\n"},
      {"no indent", "aa bb cc", 5, 0, "aa bb\ncc\n"},
      {"runs of blanks are one break", "  aa   bb  ", 80, 2, "aa bb\n"},
      {"a word longer than a line stands alone, whole", "a :0.0-a-very-long-name b", 8, 2,
       "a\n  :0.0-a-very-long-name\n  b\n"},
      // 640 × 480 and the glyphs of code page 437 are one column each, however many bytes.
      {"characters, not bytes", "640 \u00d7 480 \u2500\u2500\u2500", 13, 2, "640 \u00d7 480 \u2500\u2500\u2500\n"},
      {"nothing", "", 80, 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(pc::WrapWords(c.text, c.columns, c.indent), c.lines);
  }
}

}  // namespace
