#include "platform/display/device_attributes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Feeds the scanner each read, then finishes it; returns all the keys it handed out.
std::string ScanReads(pc::DeviceAttributesScanner& scanner, const std::vector<std::string>& reads) {
  std::string keys;
  for (const std::string& read : reads) {
    scanner.Feed(read);
    keys += scanner.TakeKeys();
  }
  scanner.Finish();
  return keys + scanner.TakeKeys();
}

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
    const std::string keys = ScanReads(scanner, c.reads);
    EXPECT_EQ(scanner.Answered(), c.answered);
    EXPECT_EQ(scanner.Sixel(), c.sixel);
    EXPECT_EQ(keys, c.keys);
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
      {"both reports, split", {"\x1b[6;1", "6;8t\x1b[4;4", "00;640t", "\x1b[?62;4c"}, pc::PixelSize{8, 16},
       pc::PixelSize{640, 400}, ""},
      {"keys between the reports", {"a\x1b[6;16;8tb\x1b[?62c"}, pc::PixelSize{8, 16}, {}, "ab"},
      {"a zero size says nothing", {"\x1b[6;0;0t\x1b[?62c"}, {}, {}, "\x1b[6;0;0t"},
      {"another window report is not ours", {"\x1b[8;24;80t\x1b[?62c"}, {}, {}, "\x1b[8;24;80t"},
      {"two numbers are not a size", {"\x1b[6;16t\x1b[?62c"}, {}, {}, "\x1b[6;16t"},
      {"a key that looks like a start of one", {"\x1b[6~\x1b[?62c"}, {}, {}, "\x1b[6~"},
  };
  for (const ReportCase& c : cases) {
    SCOPED_TRACE(c.name);
    pc::DeviceAttributesScanner scanner;
    const std::string keys = ScanReads(scanner, c.reads);
    EXPECT_TRUE(scanner.Answered());
    EXPECT_EQ(scanner.CellPixels(), c.cell);
    EXPECT_EQ(scanner.TextAreaPixels(), c.text_area);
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

// A pipe stands for the terminal's input.
class TerminalInput : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(pipe(fds_), 0); }
  void TearDown() override {
    close(fds_[0]);
    if (fds_[1] >= 0) close(fds_[1]);
  }
  void Send(std::string_view bytes) { ASSERT_EQ(write(fds_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }
  void HangUp() {
    close(fds_[1]);
    fds_[1] = -1;
  }
  int Input() const { return fds_[0]; }

 private:
  int fds_[2] = {-1, -1};
};

// Generous: the reading ends at the answer, long before this.
constexpr std::chrono::seconds LongWait{30};

TEST_F(TerminalInput, ReadsUntilTheAnswerThatComesInPiecesWithKeysAroundIt) {
  std::thread terminal([this] {
    Send("q\x1b[6;16;8t\x1b[?6");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Send("2;4cy");
  });
  pc::DeviceAttributesScanner answers = pc::ReadTerminalAnswers(Input(), LongWait);
  terminal.join();
  EXPECT_TRUE(answers.Answered());
  EXPECT_TRUE(answers.Sixel());
  EXPECT_EQ(answers.CellPixels(), (pc::PixelSize{8, 16}));
  EXPECT_EQ(answers.TakeKeys(), "qy");
}

TEST_F(TerminalInput, WithoutAnAnswerTheWaitEndsAndTheKeysAreKept) {
  Send("n\x1b");
  pc::DeviceAttributesScanner answers = pc::ReadTerminalAnswers(Input(), std::chrono::milliseconds(50));
  EXPECT_FALSE(answers.Answered());
  EXPECT_FALSE(answers.Sixel());
  EXPECT_EQ(answers.TakeKeys(), "n\x1b");
}

TEST_F(TerminalInput, AHungUpTerminalEndsTheWait) {
  Send("\x1b[?62;");
  HangUp();
  pc::DeviceAttributesScanner answers = pc::ReadTerminalAnswers(Input(), LongWait);
  EXPECT_FALSE(answers.Answered());
  EXPECT_EQ(answers.TakeKeys(), "\x1b[?62;");
}

}  // namespace
