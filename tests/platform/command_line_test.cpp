#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/graph/adapter_names.h"

namespace {

using pc::Request;

TEST(CommandLine, TellsTheRequestOrTheUsageError) {
  struct Case {
    std::vector<std::string_view> arguments;
    Request request;
    std::string problem;
  };
  const Case cases[] = {
      {{}, Request::Run, ""},
      {{"--help"}, Request::Help, ""},
      {{"-h"}, Request::Help, ""},
      {{"--version"}, Request::Version, ""},
      {{"--version", "--help"}, Request::Help, ""},
      {{"--help", "--version"}, Request::Help, ""},
      {{"--"}, Request::Run, ""},
      {{"--bogus"}, Request::Run, "unknown option '--bogus'"},
      {{"-x"}, Request::Run, "unknown option '-x'"},
      {{"--help", "-v"}, Request::Run, "unknown option '-v'"},
      {{"LPT1"}, Request::Run, "unexpected argument 'LPT1'"},
      {{"-"}, Request::Run, "unexpected argument '-'"},
      {{"--", "--help"}, Request::Run, "unexpected argument '--help'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const pc::CommandLine line = pc::ReadCommandLine(c.arguments);
    EXPECT_EQ(line.problem, c.problem);
    if (c.problem.empty()) {
      EXPECT_EQ(line.request, c.request);
    }
  }
}

TEST(CommandLine, TakesListAndFindOnlyWhereAProgramSaysSo) {
  struct Case {
    std::vector<std::string_view> arguments;
    Request request;
    std::string find;
    std::string problem;
  };
  const Case cases[] = {
      {{"--list"}, Request::List, "", ""},
      {{"--find", "oro"}, Request::Find, "oro", ""},
      {{"--find=ORO IBAH"}, Request::Find, "ORO IBAH", ""},
      // The text is the next argument, whatever it looks like.
      {{"--find", "--list"}, Request::Find, "--list", ""},
      {{"--find", "-"}, Request::Find, "-", ""},
      {{"--list", "--help"}, Request::Help, "", ""},
      {{"--find", "x", "--version"}, Request::Version, "x", ""},
      {{"--version", "--list"}, Request::Version, "", ""},
      {{"--find"}, Request::Run, "", "option '--find' needs a text"},
      {{"--find", ""}, Request::Run, "", "option '--find' needs a text"},
      {{"--find="}, Request::Run, "", "option '--find' needs a text"},
      {{"--list", "--find", "x"}, Request::Run, "", "one of '--list' and '--find' at a time"},
      {{"--list", "--list"}, Request::Run, "", "one of '--list' and '--find' at a time"},
      {{"--find", "a", "--find", "b"}, Request::Run, "", "one of '--list' and '--find' at a time"},
      {{"--list", "names.txt"}, Request::Run, "", "unexpected argument 'names.txt'"},
      {{"--", "--list"}, Request::Run, "", "unexpected argument '--list'"},
      {{"--lis"}, Request::Run, "", "unknown option '--lis'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const pc::CommandLine line = pc::ReadCommandLine(c.arguments, {.list_and_find = true});
    EXPECT_EQ(line.problem, c.problem);
    if (c.problem.empty()) {
      EXPECT_EQ(line.request, c.request);
      EXPECT_EQ(line.find, c.find);
    }
  }
  // A program that does not take them.
  for (const std::vector<std::string_view>& arguments : {std::vector<std::string_view>{"--list"}, {"--find", "x"}}) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    EXPECT_EQ(pc::ReadCommandLine(arguments).problem, "unknown option '" + std::string(arguments[0]) + "'");
  }
}

TEST(CommandLine, TheAdapterIsChosenByNameWhereTheProgramTakesIt) {
  struct Case {
    std::vector<std::string_view> arguments;
    int adapter;
    std::string problem;
  };
  const Case cases[] = {
      {{}, graph::VGA, ""},
      {{"--adapter=vga"}, graph::VGA, ""},
      {{"--adapter=mcga"}, graph::MCGA, ""},
      {{"--adapter=ega"}, graph::EGA, ""},
      {{"--adapter=ega64"}, graph::EGA64, ""},
      {{"--adapter=hercules"}, graph::HercMono, ""},
      {{"--adapter=cga"}, graph::CGA, ""},
      {{"--adapter", "hercules"}, graph::HercMono, ""},
      {{"--adapter=ega", "--adapter=cga"}, graph::CGA, ""},  // the last one counts
      {{"--adapter=EGA"}, 0, "unknown adapter 'EGA': vga, mcga, ega, ega64, hercules or cga"},
      {{"--adapter="}, 0, "unknown adapter '': vga, mcga, ega, ega64, hercules or cga"},
      {{"--adapter"}, 0, "option '--adapter' needs the adapter's name"},
      {{"--adapters=ega"}, 0, "unknown option '--adapters=ega'"},
      {{"--", "--adapter=ega"}, 0, "unexpected argument '--adapter=ega'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const pc::CommandLine line = pc::ReadCommandLine(c.arguments, {.adapters = graph::AdapterNames});
    EXPECT_EQ(line.problem, c.problem);
    if (c.problem.empty()) {
      EXPECT_EQ(line.adapter, c.adapter);
      EXPECT_EQ(line.request, Request::Run);
    }
  }
  // A program that takes no adapter takes none of these.
  const std::string_view named[] = {"--adapter=ega"};
  EXPECT_EQ(pc::ReadCommandLine(named).problem, "unknown option '--adapter=ega'");
  const std::string_view apart[] = {"--adapter", "ega"};
  EXPECT_EQ(pc::ReadCommandLine(apart).problem, "unknown option '--adapter'");
}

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
