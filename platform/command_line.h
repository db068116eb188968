// The command line of a program of the kit: it asks to run, for the help or for the version, and
// towernames' for its names as text. It is read before the terminal is taken, so every request
// but running is answered through a pipe and without a terminal.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace pc {

enum class Request { Run, Help, Version, List, Find };

// The options a program takes beyond -h, --help and --version.
enum class Takes { HelpAndVersion, ListAndFind };

struct CommandLine {
  Request request = Request::Run;
  std::string find;     // the text --find looks for
  std::string problem;  // a usage error, said in a few words; empty when there is none
};

// Reads the arguments after the program's name: -h or --help, --version, or none; "--" ends the
// options. With Takes::ListAndFind also --list, or --find TEXT (--find=TEXT), one of them; the
// help goes before the version, and the version before them. Anything else is a usage error.
CommandLine ReadCommandLine(std::span<const std::string_view> arguments, Takes takes = Takes::HelpAndVersion);

// Exit code of a usage error.
inline constexpr int UsageErrorCode = 2;

// Reads the program's command line and answers what needs no more: --version with the version
// line on standard output (exit 0), a usage error with one line on standard error (exit 2).
// Returns what is left: to run, to show the help, to list or to find.
CommandLine TakeCommandLine(std::string_view program, int argc, const char* const* argv, Takes takes);
// The same for a program that takes only -h, --help and --version.
Request TakeCommandLine(std::string_view program, int argc, const char* const* argv);

}  // namespace pc
