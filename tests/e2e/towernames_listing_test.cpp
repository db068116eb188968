// towernames' names as text, as a person or a script asks for them: through pipes with no
// terminal and no terminfo, the listing read against the very screens the end-to-end tests see
// in the terminal, and the search with grep's exit codes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/harness.h"
#include "tests/e2e/names_screens.h"
#include "tests/e2e/text_screens.h"

namespace {

using e2e::ExitStatus;
using e2e::LaunchOptions;
using e2e::Session;
using e2e::Stream;
using e2e::TextScreen;

// Standard input, output and error all pipes, and no terminal type to look up.
LaunchOptions WithoutATerminal(std::vector<std::string> arguments) {
  LaunchOptions options;
  options.arguments = std::move(arguments);
  options.input = Stream::Pipe;
  options.output = Stream::Pipe;
  options.error = Stream::Pipe;
  options.environment = {"TERM", "TERMINFO", "TERMINFO_DIRS"};
  return options;
}

// A page's screen as text: the title bar's title, then each row between it and the prompt that
// is not blank, its trailing blanks dropped, indented by two blanks.
std::string TextOf(const TextScreen& page) {
  const auto row_text = [&](int row, int first, int last) {
    std::string text;
    for (int column = first; column <= last; ++column) text += static_cast<char>(page.At(column, row).code);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  };
  const std::string title = row_text(2, 4, 78);
  std::string text = title.substr(title.find_first_not_of(' ')) + "\n";
  for (int row = 4; row <= 24; ++row)
    if (const std::string line = row_text(row, 1, 80); !line.empty()) text += "  " + line + "\n";
  return text;
}

// Every page in the menus' order: each WatchTower's Great Cross and its Lesser Corners' three
// pages, then the Union's Tablet; a blank line between two.
std::string EveryPageAsText() {
  using namespace e2e::names;
  std::vector<TextScreen> pages;
  for (int t = 0; t < 4; ++t) {
    pages.push_back(GreatCrossPage(t));
    for (int c = 0; c < 4; ++c) {
      pages.push_back(SephiroticCrossPage(t, c));
      pages.push_back(KerubicSquaresPage(t, c));
      pages.push_back(LesserSquaresPage(t, c));
    }
  }
  pages.push_back(UnionTabletPage());
  std::string text;
  for (const TextScreen& page : pages) text += (text.empty() ? "" : "\n") + TextOf(page);
  return text;
}

TEST(TowernamesListing, ListIsEveryPageAsTheScreensShowItInPlainLinesOfEightyColumns) {
  Session names(TOWERNAMES, WithoutATerminal({"--list"}));
  EXPECT_EQ(names.WaitForExit(), ExitStatus::Code(0));
  EXPECT_EQ(names.StandardError(), "");
  const std::string& listing = names.StandardOutput();
  EXPECT_EQ(listing, EveryPageAsText());
  std::size_t line_start = 0;
  for (std::size_t at = 0; at < listing.size(); ++at) {
    const char c = listing[at];
    ASSERT_TRUE(c == '\n' || (c >= ' ' && c <= '~')) << "byte " << int{c} << " at " << at;
    if (c == '\n') {
      EXPECT_LE(at - line_start, 80u) << listing.substr(line_start, at - line_start);
      line_start = at + 1;
    }
  }
}

TEST(TowernamesListing, FindTellsEachNameWithItsPageAndAnswersAsGrepDoes) {
  struct Case {
    std::vector<std::string> arguments;
    std::string output;
    int exit_code;
  };
  const Case cases[] = {
      {{"--find", "idoigo"}, "IDOIGO  WatchTower of AIR, Corner of AIR - Sephirotic Cross\n", 0},
      {{"--find=Mox"},
       "POMOX  WatchTower of AIR, Corner of FIRE - Lesser Squares\n"
       "PMOXO  WatchTower of AIR, Corner of FIRE - Lesser Squares\n"
       "TAMOX  WatchTower of FIRE, Corner of WATER - Lesser Squares\n"
       "TMOXA  WatchTower of FIRE, Corner of WATER - Lesser Squares\n",
       0},
      {{"--find", "HCOMA"}, "HCOMA  Union's Tablet: SPIRIT\n", 0},
      {{"--find", "Seniores"}, "", 1},
      {{"--find", "QQ"}, "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.back());
    Session names(TOWERNAMES, WithoutATerminal(c.arguments));
    EXPECT_EQ(names.WaitForExit(), ExitStatus::Code(c.exit_code));
    EXPECT_EQ(names.StandardOutput(), c.output);
    EXPECT_EQ(names.StandardError(), "");
  }
}

TEST(TowernamesListing, ListAndFindTakenWronglyAreOneLineAndExitCodeTwo) {
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  const Case cases[] = {
      {{"--find"}, "towernames: option '--find' needs a text (see 'towernames --help')\n"},
      {{"--find="}, "towernames: option '--find' needs a text (see 'towernames --help')\n"},
      {{"--list", "--find", "A"}, "towernames: one of '--list' and '--find' at a time (see 'towernames --help')\n"},
      {{"--list", "names.txt"}, "towernames: unexpected argument 'names.txt' (see 'towernames --help')\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.back());
    Session names(TOWERNAMES, WithoutATerminal(c.arguments));
    EXPECT_EQ(names.WaitForExit(), ExitStatus::Code(2));
    EXPECT_EQ(names.StandardError(), c.message);
    EXPECT_EQ(names.StandardOutput(), "");
  }
}

// In a terminal the text comes as ordinary lines, and the terminal is left as it was.
TEST(TowernamesListing, FindInATerminalIsPlainLines) {
  LaunchOptions options;
  options.arguments = {"--find", "habioro"};
  Session names(TOWERNAMES, options);
  EXPECT_EQ(names.WaitForExit(), ExitStatus::Code(0));
  EXPECT_EQ(names.TerminalOutput(), "HABIORO  WatchTower of AIR - Great Cross\r\n");
  e2e::ExpectRestored(names);
}

}  // namespace
