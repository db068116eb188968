// The command line of a program of the kit that takes no arguments: it asks to run, for the
// help or for the version, and towerview's names the graphics adapter of the PC it runs on. It
// is read before the terminal is taken, so both questions are answered through a pipe and
// without a terminal.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/graph/graph.h"

namespace pc {

enum class Request { Run, Help, Version };

// What a program takes besides --help and --version.
struct ProgramOptions {
  bool adapter = false;  // --adapter=NAME (or --adapter NAME): the graphics adapter, by name
};

// The adapters --adapter names (the machines a user of old PCs picks from), and the kernel's
// driver number DetectGraph reports for each; the first is the one taken when none is named.
struct AdapterName {
  std::string_view name;
  int driver;
};
inline constexpr AdapterName AdapterNames[] = {{"vga", graph::VGA},     {"mcga", graph::MCGA},
                                               {"ega", graph::EGA},     {"ega64", graph::EGA64},
                                               {"hercules", graph::HercMono}, {"cga", graph::CGA}};

struct CommandLine {
  Request request = Request::Run;
  std::string problem;  // a usage error, said in a few words; empty when there is none
  int adapter = AdapterNames[0].driver;  // by the kernel's driver numbers
};

// Reads the arguments after the program's name: -h or --help, --version, the options `options`
// allows, or none; "--" ends the options. Anything else is a usage error.
CommandLine ReadCommandLine(std::span<const std::string_view> arguments, ProgramOptions options = {});

// Exit code of a usage error.
inline constexpr int UsageErrorCode = 2;

// Reads the program's command line and answers what needs no more: --version with the version
// line on standard output (exit 0), a usage error with one line on standard error (exit 2).
// Returns the request that is left, to run or to show the help.
Request TakeCommandLine(std::string_view program, int argc, const char* const* argv);
// The same for a program that takes `options`: the command line, with the request that is left.
CommandLine TakeCommandLine(std::string_view program, int argc, const char* const* argv, ProgramOptions options);

}  // namespace pc
