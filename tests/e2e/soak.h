// Soaking a program in random keys through the real terminal: thousands of them, then the quit
// question answered; the program must still answer, end with 0 and not have grown.
#pragma once

#include "tests/e2e/harness.h"
#include "tests/support/address_sanitizer.h"

namespace e2e {

inline constexpr int SoakKeys = 3000;
// The first keys reach every screen and picture, and the libraries behind them take what they
// keep for good (towerview's sixel encoder and frames: most of a mebibyte).
inline constexpr int SoakWarmUpKeys = SoakKeys / 10;
inline constexpr long SoakMostGrowthKiB = 1024;            // from the start to the end
inline constexpr long SoakMostGrowthAfterWarmUpKiB = 256;  // a leak of a few bytes a key passes
                                                           // this only over far more keys

// Under AddressSanitizer the resident size says nothing of leaks; LeakSanitizer and the unit
// tests cover them there.
inline constexpr bool ResidentSizeTellsGrowth = !test_support::UnderAddressSanitizer;

struct SoakFigures {
  int keys = 0;
  long resident_kib_at_start = -1;
  long resident_kib_after_warm_up = -1;
  long resident_kib_at_end = -1;  // after the last key, before the quit
  std::optional<ExitStatus> ending;
};

// Types `keys` random keys (the same seed, the same keys), never "Y", "y" or Ctrl-C, in whatever
// screen they lead to, measuring again after the first SoakWarmUpKeys of them; then presses Esc
// until the quit question shows and answers "y".
SoakFigures Soak(Session& session, int keys, unsigned seed);

}  // namespace e2e
