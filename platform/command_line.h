// The command line of a program of the kit that takes no arguments: it asks to run, for the
// help or for the version. It is read before the terminal is taken, so both questions are
// answered through a pipe and without a terminal.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace pc {

enum class Request { Run, Help, Version };

struct CommandLine {
  Request request = Request::Run;
  std::string problem;  // a usage error, said in a few words; empty when there is none
};

// Reads the arguments after the program's name: -h or --help, --version, or none; "--" ends the
// options. Anything else is a usage error.
CommandLine ReadCommandLine(std::span<const std::string_view> arguments);

// Exit code of a usage error.
inline constexpr int UsageErrorCode = 2;

// Reads the program's command line and answers what needs no more: --version with the version
// line on standard output (exit 0), a usage error with one line on standard error (exit 2).
// Returns the request that is left, to run or to show the help.
Request TakeCommandLine(std::string_view program, int argc, const char* const* argv);

}  // namespace pc
