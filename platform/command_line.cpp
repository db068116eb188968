#include "platform/command_line.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "kit_version.h"

namespace pc {

namespace {

constexpr std::string_view FindOption = "--find";

// Which of two requests on one command line is answered: the help, else the version, else the
// listing.
int Precedence(Request request) {
  switch (request) {
    case Request::Run: return 0;
    case Request::List:
    case Request::Find: return 1;
    case Request::Version: return 2;
    case Request::Help: return 3;
  }
  return 0;
}

}  // namespace

CommandLine ReadCommandLine(std::span<const std::string_view> arguments, Takes takes) {
  const bool listing = takes == Takes::ListAndFind;
  CommandLine line;
  bool options_ended = false;
  bool listing_asked = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    const bool option = !options_ended && argument.size() > 1 && argument.front() == '-';
    Request request = Request::Run;
    if (option && argument == "--") {
      options_ended = true;
      continue;
    } else if (option && (argument == "-h" || argument == "--help")) {
      request = Request::Help;
    } else if (option && argument == "--version") {
      request = Request::Version;
    } else if (option && listing && argument == "--list") {
      request = Request::List;
    } else if (option && listing && (argument == FindOption || argument.starts_with("--find="))) {
      request = Request::Find;
      if (argument != FindOption) {
        line.find = argument.substr(FindOption.size() + 1);
      } else if (i + 1 < arguments.size()) {
        line.find = arguments[++i];
      }
      if (line.find.empty()) return {Request::Run, "", "option '--find' needs a text"};
    } else if (option) {
      return {Request::Run, "", "unknown option '" + std::string(argument) + "'"};
    } else {
      return {Request::Run, "", "unexpected argument '" + std::string(argument) + "'"};
    }
    if (request == Request::List || request == Request::Find) {
      if (listing_asked) return {Request::Run, "", "one of '--list' and '--find' at a time"};
      listing_asked = true;
    }
    if (Precedence(request) > Precedence(line.request)) line.request = request;
  }
  return line;
}

CommandLine TakeCommandLine(std::string_view program, int argc, const char* const* argv, Takes takes) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const CommandLine line = ReadCommandLine(arguments, takes);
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
  return line;
}

Request TakeCommandLine(std::string_view program, int argc, const char* const* argv) {
  return TakeCommandLine(program, argc, argv, Takes::HelpAndVersion).request;
}

}  // namespace pc
