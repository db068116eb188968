// Reads the printer file back into its dumps, one at a time. Nothing separates two dumps, so a
// band starts a new dump when its width differs from the band before it, or when its top row is
// set in every column (the frame around every picture makes each dump's first band so). After
// damage, reading goes on at the next band that could start a dump: one whose top row is full.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <variant>

#include "tools/lpt2png/band.h"
#include "tools/lpt2png/input_window.h"
#include "tools/lpt2png/paper.h"

namespace lpt2png {

// The viewer counts a band's top row in a signed 16-bit number, so no screen it dumps is taller
// than 32,768 rows: 4,096 bands. With MostColumns this bounds what one dump holds, 6.4 MiB.
inline constexpr int MostBands = 4096;

struct Dump {
  std::size_t offset = 0;  // of its first band in the stream
  int bands = 0;
  Paper paper;
  bool whole = true;  // false: the input is damaged within it, and `paper` holds its whole bands
};

// The bytes passed over after damage, up to where a dump starts or the input ends.
struct Skipped {
  std::size_t from = 0;
  std::size_t to = 0;  // just after the last of them
  bool dump_follows = false;
  std::string message;  // names both ends
};

using Reading = std::variant<Dump, Damage, Skipped>;

class DumpReader {
 public:
  explicit DumpReader(InputWindow& window) : window_(window) {}

  // What comes next in the stream; nullopt once it has ended. A dump comes once the band after it
  // (or the end) shows that it is over. Damage comes as it is met, then the dump it falls in
  // when that has whole bands, then what was skipped to find the next dump.
  std::optional<Reading> Next();

 private:
  void ReadOn();
  void SkipToNextDump();
  void Finish(bool whole);

  InputWindow& window_;
  std::optional<Dump> dump_;  // the one being read
  std::deque<Reading> ready_;
  std::optional<std::size_t> skipping_from_;
  bool ended_ = false;
};

}  // namespace lpt2png
