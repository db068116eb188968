#include "tools/lpt2png/command.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "tools/lpt2png/dump_reader.h"
#include "tools/lpt2png/png_file.h"

namespace printout {

namespace {

namespace fs = std::filesystem;

constexpr const char* Usage = "Usage: lpt2png [-o DIR] [--partial] [FILE]\n";

constexpr const char* Help =
    "Turns the screen dumps in a printer file (FILE, by default LPT1 in the current folder) into\n"
    "PNG images, one per dump, named after the file: LPT1-1.png, LPT1-2.png, and so on. They are\n"
    "written next to FILE, or into DIR (made when missing); images of the same name are replaced.\n"
    "Each image shows the paper, one pixel to a dot: a dot is black on white, 8 rows to a band, so\n"
    "a 640 x 350 screen prints as 640 x 352 (the last band's two rows below the screen stay blank).\n"
    "On paper the dots are 1/120 inch apart across and 1/72 inch down: a print stands 5/3 as tall,\n"
    "for its width, as its image.\n"
    "\n"
    "Options:\n"
    "  -o, --output DIR  write the images into DIR\n"
    "      --partial     also write the whole bands of the dump the damage falls in, as\n"
    "                    FILE-N-partial.png\n"
    "  -h, --help        show this help and exit\n"
    "\n"
    "How the file is split: the dumps follow one another with nothing between them. A band\n"
    "(ESC \"L\" nL nH, its column bytes, ESC \"3\" 24 LF) starts a new dump when its width differs\n"
    "from the band before it, or when its top row is set in every column, as the frame around\n"
    "every picture makes a dump's first band. A picture with a line across the whole width on\n"
    "the top row of a later band would be split there.\n"
    "\n"
    "Damaged input: reading stops at the first bytes that are not a valid band (a wrong command\n"
    "byte, a band cut short, a missing trailer), with a message naming their offset. The dumps\n"
    "before the damage are written. The dump the damage falls in may be cut short, so it is not\n"
    "written unless --partial is given, and then under a name that says so. A dump cut exactly at\n"
    "the end of a band cannot be told from a shorter picture.\n"
    "\n"
    "Exit codes:\n"
    "  0  every dump was written\n"
    "  1  the input is damaged, or holds no dump\n"
    "  2  wrong usage\n"
    "  3  the input could not be read, or an image could not be written\n";

struct Options {
  std::string input = "LPT1";
  std::optional<fs::path> output;
  bool partial = false;
  bool help = false;
};

// The options, or the usage error to report.
struct Parsed {
  Options options;
  std::string error;
};

Parsed Parse(std::span<const std::string> arguments) {
  Parsed parsed;
  Options& options = parsed.options;
  bool input_given = false;
  bool options_ended = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (!options_ended && argument.size() > 1 && argument[0] == '-') {
      if (argument == "--") {
        options_ended = true;
      } else if (argument == "-h" || argument == "--help") {
        options.help = true;
      } else if (argument == "--partial") {
        options.partial = true;
      } else if (argument == "-o" || argument == "--output") {
        if (i + 1 == arguments.size()) return {options, "option '" + argument + "' needs a folder"};
        options.output = arguments[++i];
      } else if (argument.starts_with("--output=")) {
        options.output = argument.substr(std::strlen("--output="));
      } else {
        return {options, "unknown option '" + argument + "'"};
      }
    } else if (input_given) {
      return {options, "one printer file at a time ('" + options.input + "' and '" + argument + "')"};
    } else {
      options.input = argument;
      input_given = true;
    }
  }
  return parsed;
}

// The file's bytes, or nullopt with errno set.
std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  std::uint8_t block[65536];
  std::size_t n;
  while ((n = std::fread(block, 1, sizeof block, file)) > 0) bytes.insert(bytes.end(), block, block + n);
  const bool failed = std::ferror(file) != 0;
  const int error = errno;
  std::fclose(file);
  if (failed) {
    errno = error;
    return std::nullopt;
  }
  return bytes;
}

fs::path ImagePath(const Options& options, int number, bool whole) {
  const fs::path input(options.input);
  const fs::path folder = options.output ? *options.output : input.parent_path();
  std::string name = input.filename().string() + "-" + std::to_string(number);
  if (!whole) name += "-partial";
  return folder / (name + ".png");
}

}  // namespace

int RunLpt2Png(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
  const Parsed parsed = Parse(arguments);
  if (!parsed.error.empty()) {
    err << "lpt2png: " << parsed.error << "\n" << Usage << "Try 'lpt2png --help'.\n";
    return UsageError;
  }
  const Options& options = parsed.options;
  if (options.help) {
    out << Usage << "\n" << Help;
    return AllWritten;
  }

  const auto stream = ReadFile(options.input);
  if (!stream) {
    err << "lpt2png: " << options.input << ": " << std::strerror(errno) << "\n";
    return FileError;
  }
  const Printout printout = ReadPrintout(*stream);

  if (options.output) {
    std::error_code error;
    fs::create_directories(*options.output, error);
    if (error) {
      err << "lpt2png: " << options.output->string() << ": " << error.message() << "\n";
      return FileError;
    }
  }
  int number = 0;
  for (const Dump& dump : printout.dumps) {
    ++number;
    if (!dump.whole && !options.partial) continue;
    const fs::path path = ImagePath(options, number, dump.whole);
    try {
      WritePaperPng(path.string(), dump.paper);
    } catch (const std::runtime_error& failure) {
      err << "lpt2png: " << failure.what() << "\n";
      return FileError;
    }
    out << path.string() << ": " << dump.paper.width << " x " << dump.paper.height << " dots, " << dump.bands
        << " bands from offset " << dump.offset << (dump.whole ? "" : ", cut short by the damage") << "\n";
  }

  if (printout.damage) {
    err << "lpt2png: " << options.input << ": " << printout.damage->message << "\n";
    if (!printout.dumps.empty() && !printout.dumps.back().whole && !options.partial) {
      const Dump& cut = printout.dumps.back();
      err << "lpt2png: " << options.input << ": dump " << printout.dumps.size() << " (from offset "
          << cut.offset << ") is not written: the damage falls in it (--partial writes its " << cut.bands
          << " whole bands)\n";
    }
    return DamagedInput;
  }
  if (printout.dumps.empty()) {
    err << "lpt2png: " << options.input << ": no dump in it (the file is empty)\n";
    return DamagedInput;
  }
  return AllWritten;
}

}  // namespace printout
