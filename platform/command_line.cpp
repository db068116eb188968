#include "platform/command_line.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <vector>

#include "kit_version.h"

namespace pc {

namespace {

constexpr std::string_view AdapterOption = "--adapter";
constexpr std::string_view AdapterOptionWithName = "--adapter=";

// The driver of the adapter called `name`.
std::optional<int> AdapterNamed(std::string_view name) {
  for (const AdapterName& adapter : AdapterNames)
    if (adapter.name == name) return adapter.driver;
  return std::nullopt;
}

// "vga, mcga, ..., hercules or cga".
std::string AdapterList() {
  std::string names;
  for (const AdapterName& adapter : AdapterNames) {
    if (!names.empty()) names += &adapter == &AdapterNames[std::size(AdapterNames) - 1] ? " or " : ", ";
    names += adapter.name;
  }
  return names;
}

}  // namespace

CommandLine ReadCommandLine(std::span<const std::string_view> arguments, ProgramOptions options) {
  CommandLine line;
  bool options_ended = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (!options_ended && argument == "--") {
      options_ended = true;
    } else if (!options_ended && (argument == "-h" || argument == "--help")) {
      line.request = Request::Help;
    } else if (!options_ended && argument == "--version") {
      if (line.request != Request::Help) line.request = Request::Version;
    } else if (!options_ended && options.adapter &&
               (argument == AdapterOption || argument.starts_with(AdapterOptionWithName))) {
      std::string_view name;
      if (argument != AdapterOption) name = argument.substr(AdapterOptionWithName.size());
      else if (i + 1 < arguments.size()) name = arguments[++i];
      else return {Request::Run, "option '--adapter' needs the adapter's name"};
      const std::optional<int> driver = AdapterNamed(name);
      if (!driver) return {Request::Run, "unknown adapter '" + std::string(name) + "': " + AdapterList()};
      line.adapter = *driver;
    } else if (!options_ended && argument.size() > 1 && argument.front() == '-') {
      return {Request::Run, "unknown option '" + std::string(argument) + "'"};
    } else {
      return {Request::Run, "unexpected argument '" + std::string(argument) + "'"};
    }
  }
  return line;
}

Request TakeCommandLine(std::string_view program, int argc, const char* const* argv) {
  return TakeCommandLine(program, argc, argv, {}).request;
}

CommandLine TakeCommandLine(std::string_view program, int argc, const char* const* argv, ProgramOptions options) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const CommandLine line = ReadCommandLine(arguments, options);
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

}  // namespace pc
