// What the names program's tests share: the program on a headless machine from its start-up
// state, and reading its screens the way a person sees them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc/textscreen.h"
#include "tests/support/attributes.h"
#include "tests/support/headless_machine.h"
#include "tests/support/keys.h"

namespace names_test {

using test_support::Blink;
using test_support::Bright;
using test_support::Inverse;
using test_support::Normal;
inline constexpr int KeysRanOut = -1;

// A fresh run: the selection words empty, as at start-up, and a machine with the start-up
// colours and no keys.
class NamesProgram : public testing::Test {
 protected:
  NamesProgram();
  // Runs the main loop on the keys typed so far: the exit code, or KeysRanOut when the program
  // was still waiting for a key.
  int RunProgram();
  // Runs one page as a menu runs it (the normal colours current) with the selection words set,
  // and leaves it with one key.
  void RunPage(void (*page)(), std::string_view tower_word, std::string_view corner_word);

  const pc::TextScreen& Screen() { return machine.Screen(); }

  headless::HeadlessMachine machine;
};

using headless::Down;
using headless::Enter;
using headless::Esc;
using headless::Item;
using headless::Keys;
using headless::Up;
using headless::operator+;

// What a whole run of the program from start-up on `keys` leaves: how it ended (the exit code,
// or KeysRanOut while it waited for more), the screen and the speaker.
struct ProgramRun {
  int exit_code;
  pc::TextScreen screen;
  int bells;
  int slept_ms;
};
ProgramRun RunProgramOn(const Keys& keys);

// A run of cells a page shows: `text` from (`column`, `row`) on, all in `attribute`.
struct PageText {
  int column;
  int row;
  std::string text;
  std::uint8_t attribute;
};

// The four names of a line of rotations, at columns 1, 10, 19 and 28 in the inverse colours.
std::vector<PageText> NamesLine(int row, const std::vector<std::string>& names);

// The text of the title field (after the sun, trailing blanks dropped).
std::string TitleShown(const pc::TextScreen& screen);

// Whether the screen is a page: a title bar with `title`, then rows 4 to 25 showing `runs` and
// the prompt "Hit a Key ... " on blanks in the normal colours, and nothing else.
testing::AssertionResult ShowsPage(const pc::TextScreen& screen, std::string_view title,
                                   const std::vector<PageText>& runs);

}  // namespace names_test
