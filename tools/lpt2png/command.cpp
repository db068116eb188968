#include "tools/lpt2png/command.h"

#include <cstring>
#include <filesystem>
#include <new>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <variant>

#include "kit_version.h"
#include "tools/lpt2png/dump_reader.h"
#include "tools/lpt2png/input_window.h"
#include "tools/lpt2png/pdf_file.h"
#include "tools/lpt2png/png_file.h"
#include "tools/lpt2png/printer_file.h"
#include "tools/lpt2png/sheet.h"

namespace lpt2png {

namespace {

namespace fs = std::filesystem;

constexpr const char* Usage = "Usage: lpt2png [-o DIR] [--partial] [--pdf [--paper=SIZE]] [FILE]\n";

constexpr const char* Help =
    "Turns the screen dumps in a printer file (FILE, by default LPT1 in the current\n"
    "folder) into PNG images, one per dump, named after the file: LPT1-1.png,\n"
    "LPT1-2.png, and so on; with --pdf into PDFs, LPT1-1.pdf, ... They are written\n"
    "next to FILE, or into DIR (made when missing), replacing those of the same name.\n"
    "\n"
    "Each image shows the paper, one pixel to a dot: a dot is black on white, 8 rows\n"
    "to a band, so a 640 x 350 screen prints as 640 x 352 (the last band's two rows\n"
    "below the screen stay blank). On paper the dots are 1/120 inch apart across and\n"
    "1/72 inch down, as the image says (its pHYs chunk): a print stands 5/3 as tall,\n"
    "for its width, as its pixels.\n"
    "\n"
    "A PDF puts the printout on A4 or Letter at that size, every dot as printed, in\n"
    "the middle of the page (640 x 480 dots are 5.33 x 6.67 inches): lp LPT1-1.pdf\n"
    "prints it as the dot-matrix did. A printout wider than the page less half an\n"
    "inch each side is shrunk to fit across; a longer one runs on over more pages.\n"
    "\n"
    "Options:\n"
    "  -o, --output DIR  write the images into DIR\n"
    "      --partial     also write the whole bands of the dump the damage falls in,\n"
    "                    as FILE-N-partial.png\n"
    "      --pdf         write PDFs instead of PNG images\n"
    "      --paper SIZE  the PDFs' paper: a4 or letter; by default the locale's\n"
    "                    (LC_PAPER, LC_ALL or LANG): Letter where it is Letter, A4\n"
    "                    otherwise\n"
    "  -h, --help        show this help and exit\n"
    "      --version     show the version and exit\n"
    "\n"
    "How the file is split: nothing separates two dumps. A band (ESC \"L\" nL nH,\n"
    "its column bytes, ESC \"3\" 24 LF) starts a new dump when its width differs from\n"
    "the band before it, or when its top row is set in every column, as the frame\n"
    "around every picture makes a dump's first band. A picture with a line across\n"
    "the whole width on the top row of a later band would be split there.\n"
    "\n"
    "Damaged input: at bytes that are not a valid band (a wrong command byte, a band\n"
    "cut short, a missing trailer, a band wider than the 1632 columns a printer\n"
    "takes, a dump of more than 4096 bands), a message names their offset, and\n"
    "reading goes on at the next band that could start a dump (its top row set in\n"
    "every column); a second message names the offsets skipped. The dumps before and\n"
    "after the damage are written. The dump the damage falls in may be cut short, so\n"
    "it is not written unless --partial is given, and then under a name that says\n"
    "so. A dump cut exactly at the end of a band cannot be told from a shorter one.\n"
    "\n"
    "Memory: one dump is held at a time, at most 1632 x 4096 column bytes (6.4 MiB);\n"
    "a PDF takes 4 bytes a dot more for one page's image (1.2 MiB for 640 x 480).\n"
    "\n"
    "Exit codes:\n"
    "  0  every dump was written\n"
    "  1  the input is damaged, or holds no dump\n"
    "  2  wrong usage\n"
    "  3  the input could not be read or is a device, an image could not be written,\n"
    "     or memory ran out\n";

struct Options {
  std::string input = "LPT1";
  std::optional<fs::path> output;
  bool partial = false;
  bool pdf = false;
  std::optional<Sheet> paper;  // the PDFs' sheet, when --paper names one
  bool help = false;
  bool version = false;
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
      } else if (argument == "--version") {
        options.version = true;
      } else if (argument == "--partial") {
        options.partial = true;
      } else if (argument == "-o" || argument == "--output") {
        if (i + 1 == arguments.size()) return {options, "option '" + argument + "' needs a folder"};
        options.output = arguments[++i];
      } else if (argument.starts_with("--output=")) {
        options.output = argument.substr(std::strlen("--output="));
      } else if (argument == "--pdf") {
        options.pdf = true;
      } else if (argument == "--paper" || argument.starts_with("--paper=")) {
        if (argument == "--paper" && i + 1 == arguments.size()) return {options, "option '--paper' needs a size"};
        const std::string size = argument == "--paper" ? arguments[++i] : argument.substr(std::strlen("--paper="));
        options.paper = SheetNamed(size);
        if (!options.paper) return {options, "unknown paper size '" + size + "' (a4 or letter)"};
      } else {
        return {options, "unknown option '" + argument + "'"};
      }
    } else if (input_given) {
      return {options, "one printer file at a time: '" + options.input + "' and '" + argument + "'"};
    } else {
      options.input = argument;
      input_given = true;
    }
  }
  if (options.paper && !options.pdf) return {options, "option '--paper' goes with '--pdf'"};
  return parsed;
}

fs::path ImagePath(const Options& options, std::size_t number, bool whole) {
  const fs::path input(options.input);
  const fs::path folder = options.output ? *options.output : input.parent_path();
  std::string name = input.filename().string() + "-" + std::to_string(number);
  if (!whole) name += "-partial";
  return folder / (name + (options.pdf ? ".pdf" : ".png"));
}

// The dump written as the options ask; the end of the line that tells of it.
std::string WriteDump(const Options& options, const fs::path& path, const Paper& paper) {
  if (!options.pdf) {
    WritePaperPng(path.string(), paper);
    return "";
  }
  const Sheet sheet = options.paper ? *options.paper : LocaleSheet();
  WritePaperPdf(path.string(), paper, sheet);
  const Placement placed = PlaceOnSheet(paper, sheet);
  std::string said = ", on ";
  if (placed.sheets > 1) said += std::to_string(placed.sheets) + " sheets of ";
  said += sheet.title;
  if (placed.scale < 1) said += ", shrunk to " + std::to_string(static_cast<int>(placed.scale * 100)) + " % across";
  return said;
}

// Writes each dump as soon as it has been read, and tells of the damage as it is met; returns
// the exit code. Failures to read or write throw.
int WriteDumps(const Options& options, InputWindow& window, std::ostream& out, std::ostream& err) {
  const std::string said = "lpt2png: " + options.input + ": ";
  DumpReader reader(window);
  std::size_t number = 0;  // a pipe may bring more dumps than an int counts
  bool damaged = false;
  while (auto reading = reader.Next()) {
    if (const auto* damage = std::get_if<Damage>(&*reading)) {
      err << said << damage->message << "\n";
      damaged = true;
    } else if (const auto* skipped = std::get_if<Skipped>(&*reading)) {
      err << said << skipped->message << "\n";
    } else {
      const Dump& dump = std::get<Dump>(*reading);
      ++number;
      if (!dump.whole && !options.partial) {
        err << said << "dump " << number << " (from offset " << dump.offset
            << ") is not written: the damage falls in it (--partial writes its " << dump.bands << " whole bands)\n";
        continue;
      }
      const fs::path path = ImagePath(options, number, dump.whole);
      const std::string placed = WriteDump(options, path, dump.paper);
      out << path.string() << ": " << dump.paper.width << " x " << dump.paper.height << " dots, " << dump.bands
          << " bands from offset " << dump.offset << (dump.whole ? "" : ", cut short by the damage") << placed
          << std::endl;
    }
  }
  if (damaged) return DamagedInput;
  if (number == 0) {
    err << said << "no dump in it (the file is empty)\n";
    return DamagedInput;
  }
  return AllWritten;
}

// Opens the printer file and the output folder, then writes the dumps; returns the exit code.
int ConvertPrinterFile(const Options& options, std::ostream& out, std::ostream& err) {
  const OpenedPrinterFile input = OpenPrinterFile(options.input);
  if (input.fd < 0) {
    err << "lpt2png: " << options.input << ": " << input.error << "\n";
    return FileError;
  }
  InputWindow window(input.fd);
  if (options.output) {
    std::error_code error;
    fs::create_directories(*options.output, error);
    if (error) {
      err << "lpt2png: " << options.output->string() << ": " << error.message() << "\n";
      return FileError;
    }
  }
  try {
    return WriteDumps(options, window, out, err);
  } catch (const std::system_error& failure) {
    err << "lpt2png: " << options.input << ": " << failure.code().message() << "\n";
  } catch (const std::runtime_error& failure) {
    err << "lpt2png: " << failure.what() << "\n";
  }
  return FileError;
}

}  // namespace

int RunLpt2Png(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
  const Parsed parsed = Parse(arguments);
  if (!parsed.error.empty()) {
    err << "lpt2png: " << parsed.error << " (see 'lpt2png --help')\n";
    return UsageError;
  }
  const Options& options = parsed.options;
  if (options.help) {
    out << Usage << "\n" << Help;
    return AllWritten;
  }
  if (options.version) {
    out << "lpt2png (" << kit::Name << ") " << kit::Version << "\n";
    return AllWritten;
  }

  try {
    return ConvertPrinterFile(options, out, err);
  } catch (const std::bad_alloc&) {
    err << "lpt2png: " << options.input << ": out of memory\n";
    return FileError;
  }
}

}  // namespace lpt2png
