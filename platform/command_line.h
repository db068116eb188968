// The command line of a program of the kit: it asks to run, for the help or for the version;
// towernames' for its names as text, towerview's names the graphics adapter of the PC it runs on.
// It is read before the terminal is taken, so every request but running is answered through a
// pipe and without a terminal; the help it asks for is written within 80 columns.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace pc {

enum class Request { Run, Help, Version, List, Find };

// An adapter --adapter names, and the graphics kernel's driver number detection reports for it.
struct AdapterName {
  std::string_view name;
  int driver;
};

// What a program takes besides -h, --help and --version.
struct ProgramOptions {
  bool list_and_find = false;                  // --list, or --find TEXT (--find=TEXT)
  std::span<const AdapterName> adapters = {};  // --adapter=NAME (--adapter NAME) among these; none: no such option
};

struct CommandLine {
  Request request = Request::Run;
  std::string find;     // the text --find looks for
  std::string problem;  // a usage error, said in a few words; empty when there is none
  int adapter = 0;      // the driver of the adapter named, else of the first the program takes
};

// Reads the arguments after the program's name: -h or --help, --version, the options `options`
// allows, or none; "--" ends the options. Of --list and --find one at a time; the help goes
// before the version, and the version before them. Anything else is a usage error.
CommandLine ReadCommandLine(std::span<const std::string_view> arguments, ProgramOptions options = {});

// Exit code of a usage error.
inline constexpr int UsageErrorCode = 2;

// Reads the program's command line and answers what needs no more: --version with the version
// line on standard output (exit 0), a usage error with one line on standard error (exit 2).
// Returns what is left: to run, to show the help, to list or to find.
CommandLine TakeCommandLine(std::string_view program, int argc, const char* const* argv, ProgramOptions options = {});

// The help is kept within the narrowest usual terminal: its fixed text is written to fit, and text
// made as the program runs (where towerview's pictures would go) is wrapped.
// The columns every line of a help keeps within.
inline constexpr int HelpColumns = 80;

// `text` as lines of at most `columns` characters (UTF-8 code points, not bytes), broken at
// blanks and each ended by a line feed; every line after the first starts with `indent` blanks.
// A word too long for a line stands alone on one, whole.
std::string WrapWords(std::string_view text, int columns, int indent);

}  // namespace pc
