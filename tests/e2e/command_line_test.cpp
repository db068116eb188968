// The kit's programs asked for their help and version, and given what they do not take, as a
// person or a script asks them: through pipes with no terminal anywhere, and in a terminal.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kit_version.h"
#include "tests/e2e/harness.h"
#include "tests/e2e/text_screens.h"

namespace {

using e2e::ExitStatus;
using e2e::LaunchOptions;
using e2e::Session;
using e2e::Stream;

struct Program {
  const char* name;
  const char* path;
};
const Program Programs[] = {{"towernames", TOWERNAMES}, {"towerview", TOWERVIEW}, {"lpt2png", LPT2PNG}};

// Standard input, output and error all pipes: no terminal to take or to ask.
LaunchOptions ThroughPipes(std::vector<std::string> arguments) {
  LaunchOptions options;
  options.arguments = std::move(arguments);
  options.input = Stream::Pipe;
  options.output = Stream::Pipe;
  options.error = Stream::Pipe;
  return options;
}

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n') + 1); }

TEST(CommandLine, HelpAndVersionAnswerThroughPipesWithoutATerminal) {
  for (const Program& program : Programs) {
    SCOPED_TRACE(program.name);
    for (const char* option : {"--help", "-h"}) {
      SCOPED_TRACE(option);
      Session session(program.path, ThroughPipes({option}));
      EXPECT_EQ(session.WaitForExit(), ExitStatus::Code(0));
      EXPECT_TRUE(FirstLine(session.StandardOutput()).starts_with("Usage: " + std::string(program.name) + " "))
          << session.StandardOutput();
      EXPECT_NE(session.StandardOutput().find("\nExit codes:\n"), std::string::npos);
      EXPECT_EQ(session.StandardError(), "");
      EXPECT_EQ(session.TerminalOutput(), "");
    }
    Session session(program.path, ThroughPipes({"--version"}));
    EXPECT_EQ(session.WaitForExit(), ExitStatus::Code(0));
    EXPECT_EQ(session.StandardOutput(),
              std::string(program.name) + " (" + std::string(kit::Name) + ") " + std::string(kit::Version) + "\n");
    EXPECT_EQ(session.StandardError(), "");
  }
}

TEST(CommandLine, WhatAProgramDoesNotTakeIsOneLineOnStandardErrorAndExitCodeTwo) {
  struct Case {
    const Program& program;
    std::vector<std::string> arguments;
    std::string message;
  };
  const Case cases[] = {
      {Programs[0], {"--bogus"}, "towernames: unknown option '--bogus' (see 'towernames --help')\n"},
      {Programs[0], {"LPT1"}, "towernames: unexpected argument 'LPT1' (see 'towernames --help')\n"},
      {Programs[1], {"-x"}, "towerview: unknown option '-x' (see 'towerview --help')\n"},
      {Programs[1], {"--help", "extra"}, "towerview: unexpected argument 'extra' (see 'towerview --help')\n"},
      {Programs[1],
       {"--adapter=pc"},
       "towerview: unknown adapter 'pc': vga, mcga, ega, ega64, hercules or cga (see 'towerview --help')\n"},
      {Programs[1], {"--adapter"}, "towerview: option '--adapter' needs the adapter's name (see 'towerview --help')\n"},
      {Programs[0], {"--adapter=ega"}, "towernames: unknown option '--adapter=ega' (see 'towernames --help')\n"},
      {Programs[2], {"--bogus"}, "lpt2png: unknown option '--bogus' (see 'lpt2png --help')\n"},
      {Programs[2], {"-o"}, "lpt2png: option '-o' needs a folder (see 'lpt2png --help')\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program.name) + " " + c.arguments.front());
    Session session(c.program.path, ThroughPipes(c.arguments));
    EXPECT_EQ(session.WaitForExit(), ExitStatus::Code(2));
    EXPECT_EQ(session.StandardError(), c.message);
    EXPECT_EQ(session.StandardOutput(), "");
  }
  // In a terminal too: the program leaves the terminal untouched.
  LaunchOptions options;
  options.arguments = {"--bogus"};
  options.error = Stream::Pipe;
  Session names(TOWERNAMES, options);
  EXPECT_EQ(names.WaitForExit(), ExitStatus::Code(2));
  EXPECT_EQ(names.StandardError(), "towernames: unknown option '--bogus' (see 'towernames --help')\n");
  EXPECT_EQ(names.TerminalOutput(), "");
}

// The help's lines longer than 80 characters (UTF-8 code points), one a line; empty when none is.
std::string LinesPastEightyColumns(const std::string& help) {
  std::string long_lines;
  std::size_t start = 0;
  while (start < help.size()) {
    const std::size_t end = std::min(help.find('\n', start), help.size());
    const std::string line = help.substr(start, end - start);
    const auto characters = std::count_if(line.begin(), line.end(),
                                          [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; });
    if (characters > 80) long_lines += std::to_string(characters) + ": " + line + "\n";
    start = end + 1;
  }
  return long_lines;
}

// Each program's help fits the narrowest usual terminal, whatever it tells: through pipes, and
// towerview's line on where the pictures would go in a terminal of each kind, seen in a terminal
// wide enough to show a line that does not fit.
TEST(CommandLine, EveryLineOfTheHelpFitsInEightyColumns) {
  for (const Program& program : Programs) {
    SCOPED_TRACE(program.name);
    Session session(program.path, ThroughPipes({"--help"}));
    EXPECT_EQ(session.WaitForExit(), ExitStatus::Code(0));
    EXPECT_EQ(LinesPastEightyColumns(session.StandardOutput()), "");
  }
  struct Case {
    const char* what;
    bool sixel, kitty;
  };
  for (const Case& c : {Case{"sixel", true, false}, Case{"kitty", false, true}, Case{"neither", false, false}}) {
    SCOPED_TRACE(c.what);
    LaunchOptions options;
    options.arguments = {"--help"};
    options.columns = 200;
    options.rows = 100;
    options.sixel_terminal = c.sixel;
    options.kitty_terminal = c.kitty;
    options.text_area_width = 200 * 10;
    options.text_area_height = 100 * 20;
    // No window system to tell of: the terminal's own answer, or none, which has the most to say.
    options.environment = {"DISPLAY", "WAYLAND_DISPLAY"};
    Session view(TOWERVIEW, options);
    EXPECT_EQ(view.WaitForExit(), ExitStatus::Code(0));
    int pictures_row = 0;
    for (int row = 1; row <= view.Rows(); ++row) {
      if (view.Text(row).starts_with("Pictures here: ")) pictures_row = row;
      EXPECT_EQ(view.Text(row, 81).find_first_not_of(' '), std::string::npos)
          << "row " << row << ": " << view.Text(row);
    }
    EXPECT_GT(pictures_row, 0) << view.Dump();
  }
}

// The help in the terminal: ordinary lines, the terminal left as it was.
TEST(CommandLine, TowernamesHelpInATerminalIsPlainLines) {
  LaunchOptions options;
  options.arguments = {"--help"};
  Session names(TOWERNAMES, options);
  EXPECT_EQ(names.WaitForExit(), ExitStatus::Code(0));
  EXPECT_TRUE(names.TerminalOutput().starts_with("Usage: towernames [--list | --find TEXT | --help | --version]\r\n"))
      << names.TerminalOutput();
  EXPECT_TRUE(names.TerminalOutput().ends_with("More in man towernames.\r\n"));
  e2e::ExpectRestored(names);
}

}  // namespace
