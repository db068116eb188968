// lpt2png's reading of the printer file, for the web page: the page hands over the bytes of its
// LPT1 and gets back each whole dump's paper, one byte a dot, to draw as an image.
#include <emscripten.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "tools/lpt2png/dump_reader.h"

namespace {

struct Sheet {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> dots;  // row by row from the top: 1 a dot, 0 blank paper
};

std::vector<Sheet> sheets;
std::string damage;

// The reader takes a file, as the tool does: the bytes go into one of the module's own.
constexpr const char* PageFile = "/LPT1";

bool PutInFile(const std::uint8_t* bytes, int length) {
  const int fd = open(PageFile, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return false;
  int written = 0;
  while (written < length) {
    const ssize_t n = write(fd, bytes + written, static_cast<std::size_t>(length - written));
    if (n <= 0) break;
    written += static_cast<int>(n);
  }
  close(fd);
  return written == length;
}

Sheet SheetOf(const lpt2png::Paper& paper) {
  Sheet sheet{paper.width, paper.height, {}};
  sheet.dots.reserve(static_cast<std::size_t>(paper.width) * static_cast<std::size_t>(paper.height));
  for (int y = 0; y < paper.height; ++y)
    for (int x = 0; x < paper.width; ++x) sheet.dots.push_back(paper.Dot(x, y) ? 1 : 0);
  return sheet;
}

const Sheet* SheetAt(int dump) {
  if (dump < 0 || static_cast<std::size_t>(dump) >= sheets.size()) return nullptr;
  return &sheets[static_cast<std::size_t>(dump)];
}

}  // namespace

extern "C" {

// Reads the file; returns how many whole dumps it holds (a dump the damage cuts short is left
// out, as the tool leaves it out without --partial).
EMSCRIPTEN_KEEPALIVE int printout_read(const std::uint8_t* bytes, int length) {
  sheets.clear();
  damage.clear();
  if (!PutInFile(bytes, length)) {
    damage = "the printer file could not be read";
    return 0;
  }
  lpt2png::InputWindow window(open(PageFile, O_RDONLY));
  lpt2png::DumpReader reader(window);
  while (auto reading = reader.Next()) {
    if (const auto* dump = std::get_if<lpt2png::Dump>(&*reading)) {
      if (dump->whole) sheets.push_back(SheetOf(dump->paper));
    } else if (const auto* met = std::get_if<lpt2png::Damage>(&*reading)) {
      if (damage.empty()) damage = met->message;
    }
  }
  unlink(PageFile);
  return static_cast<int>(sheets.size());
}

EMSCRIPTEN_KEEPALIVE int printout_width(int dump) { return SheetAt(dump) ? SheetAt(dump)->width : 0; }
EMSCRIPTEN_KEEPALIVE int printout_height(int dump) { return SheetAt(dump) ? SheetAt(dump)->height : 0; }
// Row by row from the top: 1 a dot, 0 blank paper.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* printout_dots(int dump) {
  return SheetAt(dump) ? SheetAt(dump)->dots.data() : nullptr;
}
// The first damage met in the file, or an empty text when there was none.
EMSCRIPTEN_KEEPALIVE const char* printout_damage() { return damage.c_str(); }

}  // extern "C"
