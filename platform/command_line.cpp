#include "platform/command_line.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "kit_version.h"

namespace pc {

CommandLine ReadCommandLine(std::span<const std::string_view> arguments) {
  CommandLine line;
  bool options_ended = false;
  for (const std::string_view argument : arguments) {
    if (!options_ended && argument == "--") {
      options_ended = true;
    } else if (!options_ended && (argument == "-h" || argument == "--help")) {
      line.request = Request::Help;
    } else if (!options_ended && argument == "--version") {
      if (line.request != Request::Help) line.request = Request::Version;
    } else if (!options_ended && argument.size() > 1 && argument.front() == '-') {
      return {Request::Run, "unknown option '" + std::string(argument) + "'"};
    } else {
      return {Request::Run, "unexpected argument '" + std::string(argument) + "'"};
    }
  }
  return line;
}

Request TakeCommandLine(std::string_view program, int argc, const char* const* argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const CommandLine line = ReadCommandLine(arguments);
  const std::string name(program);
  if (!line.problem.empty()) {
    std::fprintf(stderr, "%s: %s (see '%s --help')\n", name.c_str(), line.problem.c_str(), name.c_str());
    std::exit(UsageErrorCode);
  }
  if (line.request == Request::Version) {
    std::printf("%s (%.*s) %.*s\n", name.c_str(), static_cast<int>(kit::Name.size()), kit::Name.data(),
                static_cast<int>(kit::Version.size()), kit::Version.data());
    std::exit(std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1);
  }
  return line.request;
}

}  // namespace pc
