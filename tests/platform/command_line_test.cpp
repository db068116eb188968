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

}  // namespace
