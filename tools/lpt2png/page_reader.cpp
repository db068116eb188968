// lpt2png's reading of the printer file, for the web page: the page hands over the bytes of its
// LPT1 and gets back each whole dump's paper, one byte a dot, to draw as an image.
#include <emscripten.h>

#include <cstdint>
#include <span>

#include "tools/lpt2png/dump_reader.h"

namespace {

printout::Printout last_read;

const printout::Paper* PaperOf(int dump) {
  if (dump < 0 || static_cast<std::size_t>(dump) >= last_read.dumps.size()) return nullptr;
  return &last_read.dumps[static_cast<std::size_t>(dump)].paper;
}

}  // namespace

extern "C" {

// Reads the file; returns how many whole dumps it holds (a dump the damage cuts short is left
// out, as the tool leaves it out without --partial).
EMSCRIPTEN_KEEPALIVE int printout_read(const std::uint8_t* bytes, int length) {
  last_read = printout::ReadPrintout(std::span(bytes, static_cast<std::size_t>(length)));
  int whole = 0;
  for (const printout::Dump& dump : last_read.dumps) whole += dump.whole ? 1 : 0;
  return whole;
}

EMSCRIPTEN_KEEPALIVE int printout_width(int dump) { return PaperOf(dump) ? PaperOf(dump)->width : 0; }
EMSCRIPTEN_KEEPALIVE int printout_height(int dump) { return PaperOf(dump) ? PaperOf(dump)->height : 0; }
// Row by row from the top: 1 a dot, 0 blank paper.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* printout_dots(int dump) {
  return PaperOf(dump) ? PaperOf(dump)->dots.data() : nullptr;
}
// What is wrong with the file, or an empty text when nothing is.
EMSCRIPTEN_KEEPALIVE const char* printout_damage() {
  return last_read.damage ? last_read.damage->message.c_str() : "";
}

}  // extern "C"
