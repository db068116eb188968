#include "tests/e2e/soak.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace e2e {

namespace {

// The keys of the soak, several forms of each, the menus' own keys more often than the rest, and
// bursts of Enter. Esc is rarer: in a main menu it beeps.
const std::vector<std::string>& SoakAlphabet() {
  static const std::vector<std::string> keys = {
      "\x1b[A",  "\x1b[A", "\x1b[A",   "\x1bOA",  "\x1b[B",   "\x1b[B",   "\x1b[B",  "\x1bOB",
      "\r",      "\r",     "\r",       "\x1b",    "\r\r\r",   "x",        "n",       "N",
      " ",       "7",      "\t",       "\x7f",    "\xc3\xa9", "\x1b[D",   "\x1bOC",  "\x1b[H",
      "\x1b[4~", "\x1bOP", "\x1b[11~", "\x1b[[B", "\x1b[21~", "\x1b[21~", "\x1b[5~", "\x1b[24~"};
  return keys;
}

constexpr int QuietMs = 500;  // a pace: long past any screen's drawing and any beep
constexpr int MostEscapes = 40;
// Each Esc in a main menu beeps for 200 ms: a few hundred of them are a minute.
constexpr int KeysGuardMs = 180'000;

}  // namespace

SoakFigures Soak(Session& session, int keys, unsigned seed) {
  SoakFigures figures;
  figures.keys = keys;
  session.Settle(QuietMs);
  figures.resident_kib_at_start = session.ResidentKiB();

  std::mt19937 random(seed);
  const std::vector<std::string>& alphabet = SoakAlphabet();
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  const auto type = [&](int count) {
    std::string typed;
    for (int k = 0; k < count; ++k) typed += alphabet[pick(random)];
    session.Type(typed);
    return session.Settle(QuietMs, KeysGuardMs);
  };
  if (!type(std::min(keys, SoakWarmUpKeys))) return figures;
  figures.resident_kib_after_warm_up = session.ResidentKiB();
  if (!type(keys - std::min(keys, SoakWarmUpKeys))) return figures;
  figures.resident_kib_at_end = session.ResidentKiB();

  // Whatever screen the keys left, Esc leads up to the main menu and its quit question. A key
  // taken before its time only costs another round: nothing but "y" at the question ends.
  for (int round = 0; round < MostEscapes; ++round) {
    const bool asked = session.Text(25, 2).starts_with("Are You Sure You Want to Quit (Y/N)? ");
    session.Type(asked ? "y" : "\x1b");
    if (!session.Settle(QuietMs)) break;
  }
  figures.ending = session.WaitForExit();
  return figures;
}

}  // namespace e2e
