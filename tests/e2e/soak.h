// Soaking a program in random keys through the real terminal: thousands of them, then the quit
// question answered; the program must still answer, end with 0 and not have grown.
#pragma once

#include "tests/e2e/harness.h"

namespace e2e {

inline constexpr int SoakKeys = 3000;
// Allocators keep some pages they were given; a leak of a few bytes per key would pass this
// bound only over far more keys than a soak types.
inline constexpr long SoakMostGrowthKiB = 1024;

struct SoakFigures {
  int keys = 0;
  long resident_kib_at_start = -1;
  long resident_kib_at_end = -1;  // after the last key, before the quit
  std::optional<ExitStatus> ending;
};

// Types `keys` random keys (seeded: the same seed, the same keys), never "Y", "y" or Ctrl-C, in
// whatever screen they lead to; then presses Esc until the quit question shows and answers "y".
SoakFigures Soak(Session& session, int keys, unsigned seed);

}  // namespace e2e
