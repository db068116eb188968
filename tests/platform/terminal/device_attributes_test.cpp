#include "platform/terminal/device_attributes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/terminal/key_decoder.h"

namespace {

using pc::KeyEvent;
using pc::TerminalKeyDecoder;

// What the terminal's bytes, read by read, tell: its answers, and the keys typed among them.
struct Heard {
  pc::TerminalAnswers answers;
  std::vector<KeyEvent> keys;
};

void TakeReplies(TerminalKeyDecoder& decoder, pc::TerminalAnswers& answers) {
  for (const pc::TerminalReply& reply : decoder.TakeReplies()) answers.Take(reply);
}

Heard Hear(const std::vector<std::string>& reads) {
  TerminalKeyDecoder decoder;
  Heard heard;
  long long now = 0;
  for (const std::string& read : reads) {
    decoder.Feed(read, now++, heard.keys);
    TakeReplies(decoder, heard.answers);
  }
  decoder.Expire(now + TerminalKeyDecoder::ReplyDelayMs, heard.keys);
  TakeReplies(decoder, heard.answers);
  return heard;
}

// The keys that bytes typed with no answer among them give.
std::vector<KeyEvent> KeysOf(const std::string& typed) { return Hear({typed}).keys; }

struct Case {
  const char* name;
  std::vector<std::string> reads;  // what each read from the terminal brought
  bool answered;
  bool sixel;
  std::string keys;  // the bytes typed among the answers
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
      {"answer a byte a read", {"\x1b", "[", "?", "6", "2", ";", "4", "c"}, true, true, ""},
      {"keys before the answer", {"q\x1b[A", "\x1b[?62;4c"}, true, true, "q\x1b[A"},
      {"keys in the same read after it", {"\x1b[?62;4cy\r"}, true, true, "y\r"},
      {"a lone Esc before it", {"\x1b\x1b[?62;4c"}, true, true, "\x1b"},
      {"no answer", {}, false, false, ""},
      {"no answer, a key typed", {"n"}, false, false, "n"},
      {"no answer, a lone Esc held then given up", {"\x1b"}, false, false, "\x1b"},
      {"no answer, a start of one given up", {"\x1b[?62;"}, false, false, ""},
      {"garbage after the private marker", {"\x1b[?x1c"}, false, false, "\x1b[?x1c"},
      {"no parameters", {"\x1b[?c"}, false, false, ""},
      {"the secondary attributes are not these", {"\x1b[>41;320;0c"}, false, false, ""},
      {"another reply", {"\x1b[?1;2$y"}, false, false, ""},
      {"an endless parameter run", {"\x1b[?" + std::string(200, '1') + "4c"}, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Heard heard = Hear(c.reads);
    EXPECT_EQ(heard.answers.Answered(), c.answered);
    EXPECT_EQ(heard.answers.Sixel(), c.sixel);
    EXPECT_EQ(heard.keys, KeysOf(c.keys));
  }
}

TEST(DeviceAttributes, WindowReportsGiveTheCellAndTheTextAreaInPixels) {
  struct ReportCase {
    const char* name;
    std::vector<std::string> reads;
    std::optional<pc::PixelSize> cell;
    std::optional<pc::PixelSize> text_area;
    std::string keys;
  };
  const ReportCase cases[] = {
      {"xterm: the cell, then the attributes", {"\x1b[6;20;10t\x1b[?63;4c"}, pc::PixelSize{10, 20}, {}, ""},
      {"both reports, split",
       {"\x1b[6;1", "6;8t\x1b[4;4", "00;640t", "\x1b[?62;4c"},
       pc::PixelSize{8, 16},
       pc::PixelSize{640, 400},
       ""},
      {"keys between the reports", {"a\x1b[6;16;8tb\x1b[?62c"}, pc::PixelSize{8, 16}, {}, "ab"},
      {"a zero size says nothing", {"\x1b[6;0;0t\x1b[?62c"}, {}, {}, ""},
      {"another window report is not ours", {"\x1b[8;24;80t\x1b[?62c"}, {}, {}, ""},
      {"two numbers are not a size", {"\x1b[6;16t\x1b[?62c"}, {}, {}, ""},
      {"a key that looks like a start of one", {"\x1b[6~\x1b[?62c"}, {}, {}, "\x1b[6~"},
      {"a report after the attributes is not an answer", {"\x1b[?62c\x1b[6;16;8t"}, {}, {}, ""},
  };
  for (const ReportCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Heard heard = Hear(c.reads);
    EXPECT_TRUE(heard.answers.Answered());
    EXPECT_EQ(heard.answers.CellPixels(), c.cell);
    EXPECT_EQ(heard.answers.TextAreaPixels(), c.text_area);
    EXPECT_EQ(heard.keys, KeysOf(c.keys));
  }
}

TEST(DeviceAttributes, KittyGraphicsByTheQuerysOkBeforeTheAttributes) {
  struct GraphicsCase {
    const char* name;
    std::vector<std::string> reads;
    bool kitty, sixel;
    std::string keys;
  };
  const GraphicsCase cases[] = {
      {"kitty", {"\x1b[6;20;10t\x1b[4;500;800t\x1b_Gi=7317;OK\x1b\\\x1b[?62;c"}, true, false, ""},
      {"both protocols", {"\x1b_Gi=7317;OK\x1b\\\x1b[?65;4;1;6c"}, true, true, ""},
      {"split over reads", {"\x1b_Gi=73", "17;O", "K\x1b", "\\", "\x1b[?62c"}, true, false, ""},
      {"keys of its own in the reply", {"\x1b_Gi=7317,p=0;OK\x1b\\\x1b[?62c"}, true, false, ""},
      {"keys typed around it", {"a\x1b_Gi=7317;OK\x1b\\b\x1b[?62c"}, true, false, "ab"},
      {"an error", {"\x1b_Gi=7317;EINVAL:unknown format\x1b\\\x1b[?62c"}, false, false, ""},
      {"another image's reply", {"\x1b_Gi=31;OK\x1b\\\x1b[?62c"}, false, false, ""},
      {"a longer image number", {"\x1b_Gi=73170;OK\x1b\\\x1b[?62c"}, false, false, ""},
      {"no message", {"\x1b_Gi=7317\x1b\\\x1b[?62c"}, false, false, ""},
      {"after the attributes it is no answer", {"\x1b[?62c\x1b_Gi=7317;OK\x1b\\"}, false, false, ""},
      {"ignored: the attributes alone", {"\x1b[?63;4c"}, false, true, ""},
  };
  for (const GraphicsCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Heard heard = Hear(c.reads);
    EXPECT_TRUE(heard.answers.Answered());
    EXPECT_EQ(heard.answers.KittyGraphics(), c.kitty);
    EXPECT_EQ(heard.answers.Sixel(), c.sixel);
    EXPECT_EQ(heard.keys, KeysOf(c.keys));
  }
}

TEST(DeviceAttributes, TheLargestSixelImageIsTheLargerGeometryToldBeforeTheAttributes) {
  struct GeometryCase {
    const char* name;
    std::vector<std::string> reads;
    std::optional<pc::PixelSize> largest;
    std::string keys;
  };
  const GeometryCase cases[] = {
      {"xterm: now within its window, and at most",
       {"\x1b[?2;0;1000;800S\x1b[?2;0;1000;1000S\x1b[?63;4c"},
       pc::PixelSize{1000, 1000},
       ""},
      {"xterm with maxGraphicSize 2000x2000",
       {"\x1b[?2;0;1404;1026S\x1b[?2;0;2000;2000S\x1b[?63;4c"},
       pc::PixelSize{2000, 2000},
       ""},
      {"split over reads", {"\x1b[?2;0;6", "40;48", "0S", "\x1b[?62;4c"}, pc::PixelSize{640, 480}, ""},
      {"keys typed around it", {"a\x1b[?2;0;800;600Sb\x1b[?62;4c"}, pc::PixelSize{800, 600}, "ab"},
      {"a terminal without sixel says it fails", {"\x1b[?2;3S\x1b[?2;3S\x1b[?64;22c"}, {}, ""},
      {"another item's answer (colour registers)", {"\x1b[?1;0;256S\x1b[?62;4c"}, {}, ""},
      {"a zero size says nothing", {"\x1b[?2;0;0;0S\x1b[?62;4c"}, {}, ""},
      {"Shift+F4 is still a key", {"\x1b[1;2S\x1b[?62;4c"}, {}, "\x1b[1;2S"},
      {"after the attributes it is no answer", {"\x1b[?62;4c\x1b[?2;0;100;100S"}, {}, ""},
  };
  for (const GeometryCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Heard heard = Hear(c.reads);
    EXPECT_TRUE(heard.answers.Answered());
    EXPECT_EQ(heard.answers.LargestSixelImage(), c.largest);
    EXPECT_EQ(heard.keys, KeysOf(c.keys));
  }
  EXPECT_EQ(KeysOf("\x1b[1;2S").size(), 1U) << "Shift+F4, one key";
}

TEST(DeviceAttributes, TheGraphicsQueryGoesBeforeTheAttributesAndNamesItsImage) {
  const std::size_t query = pc::TerminalQuestions.find("\x1b_G");
  ASSERT_NE(query, std::string_view::npos);
  EXPECT_TRUE(pc::TerminalQuestions.ends_with("\x1b\\\x1b[c"));
  EXPECT_NE(pc::TerminalQuestions.find(std::string("i=").append(pc::GraphicsQueryId) + ","), std::string_view::npos);
  EXPECT_NE(pc::TerminalQuestions.find("a=q"), std::string_view::npos);
  // The sixel geometry, now and at most, in the same round.
  EXPECT_LT(pc::TerminalQuestions.find("\x1b[?2;1;0S"), pc::TerminalQuestions.find("\x1b[c"));
  EXPECT_LT(pc::TerminalQuestions.find("\x1b[?2;4;0S"), pc::TerminalQuestions.find("\x1b[c"));
}

TEST(DeviceAttributes, KeysBeforeAnAnswerAreHandedOutBeforeItIsComplete) {
  TerminalKeyDecoder decoder;
  pc::TerminalAnswers answers;
  std::vector<KeyEvent> keys;
  decoder.Feed("ab\x1b[?63;", 0, keys);
  TakeReplies(decoder, answers);
  EXPECT_EQ(keys, KeysOf("ab"));
  EXPECT_FALSE(answers.Answered());
  decoder.Feed("4c", 1, keys);
  TakeReplies(decoder, answers);
  EXPECT_TRUE(answers.Answered());
  EXPECT_TRUE(answers.Sixel());
  EXPECT_EQ(keys, KeysOf("ab"));
}

TEST(DeviceAttributes, OnlyTheFirstAnswerCounts) {
  const Heard heard = Hear({"\x1b[?62;22c\x1b[?62;4c"});
  EXPECT_TRUE(heard.answers.Answered());
  EXPECT_FALSE(heard.answers.Sixel());
  EXPECT_EQ(heard.keys, std::vector<KeyEvent>{});
}

}  // namespace
