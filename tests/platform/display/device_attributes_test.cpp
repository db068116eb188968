#include "platform/display/device_attributes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
  const char* name;
  std::vector<std::string> reads;  // what each read from the terminal brought
  bool answered;
  bool sixel;
  std::string keys;  // what is left for the program, after Finish
};

TEST(DeviceAttributes, AnswersAmongKeys) {
  const Case cases[] = {
      {"xterm as a VT340", {"\x1b[?63;1;2;3;4;6;8;9;15;16;22;28;29c"}, true, true, ""},
      {"VT220 without graphics", {"\x1b[?62;1;2;6;22c"}, true, false, ""},
      {"level 1 terminal with sixel", {"\x1b[?61;4;6;7;22c"}, true, true, ""},
      {"VT100 with the graphics processor option", {"\x1b[?1;4c"}, true, false, ""},
      {"VT100 class alone", {"\x1b[?6c"}, true, false, ""},
      {"4 as the class is not sixel", {"\x1b[?4;6c"}, true, false, ""},
      {"answer split over reads", {"\x1b", "[?6", "4;4", ";22c"}, true, true, ""},
      {"keys before the answer", {"q\x1b[A", "\x1b[?62;4c"}, true, true, "q\x1b[A"},
      {"keys in the same read after it", {"\x1b[?62;4cy\r"}, true, true, "y\r"},
      {"a lone Esc before it", {"\x1b\x1b[?62;4c"}, true, true, "\x1b"},
      {"no answer", {}, false, false, ""},
      {"no answer, a key typed", {"n"}, false, false, "n"},
      {"no answer, a lone Esc held then given up", {"\x1b"}, false, false, "\x1b"},
      {"no answer, a start of one given up", {"\x1b[?62;"}, false, false, "\x1b[?62;"},
      {"garbage after the private marker", {"\x1b[?x1c"}, false, false, "\x1b[?x1c"},
      {"no parameters", {"\x1b[?c"}, false, false, "\x1b[?c"},
      {"another reply", {"\x1b[?1;2$y"}, false, false, "\x1b[?1;2$y"},
      {"an endless parameter run", {"\x1b[?" + std::string(200, '1') + "c"}, false, false,
       "\x1b[?" + std::string(200, '1') + "c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pc::DeviceAttributesScanner scanner;
    std::string keys;
    for (const std::string& read : c.reads) {
      scanner.Feed(read);
      keys += scanner.TakeKeys();
    }
    scanner.Finish();
    keys += scanner.TakeKeys();
    EXPECT_EQ(scanner.Answered(), c.answered);
    EXPECT_EQ(scanner.Sixel(), c.sixel);
    EXPECT_EQ(keys, c.keys);
  }
}

TEST(DeviceAttributes, KeysBeforeAnAnswerAreHandedOutBeforeItIsComplete) {
  pc::DeviceAttributesScanner scanner;
  scanner.Feed("ab\x1b[?63;");
  EXPECT_EQ(scanner.TakeKeys(), "ab");
  EXPECT_FALSE(scanner.Answered());
  scanner.Feed("4c");
  EXPECT_TRUE(scanner.Answered());
  EXPECT_TRUE(scanner.Sixel());
  EXPECT_EQ(scanner.TakeKeys(), "");
}

TEST(DeviceAttributes, OnlyTheFirstAnswerCounts) {
  pc::DeviceAttributesScanner scanner;
  scanner.Feed("\x1b[?62;22c\x1b[?62;4c");
  EXPECT_FALSE(scanner.Sixel());
  EXPECT_EQ(scanner.TakeKeys(), "\x1b[?62;4c");
}

}  // namespace
