#include "platform/command_line.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "kit_version.h"

namespace pc {

namespace {

constexpr std::string_view FindOption = "--find";
constexpr std::string_view AdapterOption = "--adapter";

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

// The driver of the adapter called `name`.
std::optional<int> AdapterNamed(std::span<const AdapterName> adapters, std::string_view name) {
  for (const AdapterName& adapter : adapters)
    if (adapter.name == name) return adapter.driver;
  return std::nullopt;
}

// "vga, mcga, ..., hercules or cga".
std::string AdapterList(std::span<const AdapterName> adapters) {
  std::string names;
  for (std::size_t i = 0; i < adapters.size(); ++i) {
    if (i > 0) names += i + 1 == adapters.size() ? " or " : ", ";
    names += adapters[i].name;
  }
  return names;
}

// The value of an option written `--name=VALUE` or `--name VALUE` (which takes the next argument).
std::string_view OptionValue(std::span<const std::string_view> arguments, std::size_t& i, std::string_view name) {
  if (arguments[i] != name) return arguments[i].substr(name.size() + 1);
  return i + 1 < arguments.size() ? arguments[++i] : std::string_view{};
}

bool IsOption(std::string_view argument, std::string_view name) {
  return argument == name ||
         (argument.starts_with(name) && argument.size() > name.size() && argument[name.size()] == '=');
}

}  // namespace

CommandLine ReadCommandLine(std::span<const std::string_view> arguments, ProgramOptions options) {
  CommandLine line;
  if (!options.adapters.empty()) line.adapter = options.adapters.front().driver;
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
    } else if (option && options.list_and_find && argument == "--list") {
      request = Request::List;
    } else if (option && options.list_and_find && IsOption(argument, FindOption)) {
      request = Request::Find;
      line.find = OptionValue(arguments, i, FindOption);
      if (line.find.empty()) return {Request::Run, "", "option '--find' needs a text"};
    } else if (option && !options.adapters.empty() && IsOption(argument, AdapterOption)) {
      if (argument == AdapterOption && i + 1 == arguments.size())
        return {Request::Run, "", "option '--adapter' needs the adapter's name"};
      const std::string_view name = OptionValue(arguments, i, AdapterOption);
      const std::optional<int> driver = AdapterNamed(options.adapters, name);
      if (!driver)
        return {Request::Run, "", "unknown adapter '" + std::string(name) + "': " + AdapterList(options.adapters)};
      line.adapter = *driver;
      continue;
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

namespace {

// UTF-8's continuation bytes (10xxxxxx) add nothing to the count.
int CharacterCount(std::string_view text) {
  return static_cast<int>(std::count_if(text.begin(), text.end(),
                                        [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }));
}

}  // namespace

std::string WrapWords(std::string_view text, int columns, int indent) {
  std::string out;
  int used = -1;  // the characters on the line being filled; -1 before the first word
  for (std::size_t start = text.find_first_not_of(' '); start != std::string_view::npos;
       start = text.find_first_not_of(' ', start)) {
    const std::size_t end = std::min(text.find(' ', start), text.size());
    const std::string_view word = text.substr(start, end - start);
    const int length = CharacterCount(word);
    if (used < 0) {
      used = 0;
    } else if (used + 1 + length > columns) {
      out += '\n';
      out.append(static_cast<std::size_t>(indent), ' ');
      used = indent;
    } else {
      out += ' ';
      ++used;
    }
    out += word;
    used += length;
    start = end;
  }
  if (used >= 0) out += '\n';
  return out;
}

}  // namespace pc
