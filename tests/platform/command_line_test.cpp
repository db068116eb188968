#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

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
    const pc::CommandLine line = pc::ReadCommandLine(c.arguments, pc::Takes::ListAndFind);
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

}  // namespace
