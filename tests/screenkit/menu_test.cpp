// The key loop every menu shares: item 1 highlighted first, Up and Down without wrapping, Enter
// and Esc, and every other key ignored without drawing anything.
#include "screenkit/menu.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/pc/console.h"
#include "platform/pc/keyboard.h"
#include "screenkit/screenkit.h"
#include "tables/menus.h"
#include "tests/support/attributes.h"
#include "tests/support/cell_runs.h"
#include "tests/support/headless_machine.h"
#include "tests/support/keys.h"

namespace {

using headless::Down;
using headless::Enter;
using headless::Esc;
using headless::Keys;
using headless::ShowsAt;
using headless::Up;
using headless::operator+;
namespace scan = pc::scan;

using test_support::Bright;
using test_support::Normal;
constexpr int KeysRanOut = -1;

// What a person sees when the element menu has read a script of keys.
struct MenuRun {
  int chosen;  // the item, 0 for Esc, KeysRanOut when it was still waiting
  std::uint64_t writes;
  std::vector<int> highlighted;  // the items with a bright frame
  bool labels_shown;
  std::optional<pc::ScreenArea> in_sight;  // what a terminal too small for the screen must show
};

MenuRun RunElementMenu(const Keys& keys) {
  headless::HeadlessMachine machine;
  screenkit::SetNormalColors();
  pc::ClrScr();
  machine.Type(keys);
  MenuRun run{KeysRanOut, 0, {}, true, {}};
  machine.RunUntilEnd([&] {
    run.chosen = screenkit::ChooseMenuItem(tables::ElementMenuColumn, tables::ElementMenuRows, tables::ElementMenu);
  });
  const pc::TextScreen& screen = machine.Screen();
  run.writes = screen.Writes();
  run.in_sight = screen.InSight();
  for (int item = 1; item <= tables::ElementMenu.Count(); ++item) {
    const int top = tables::ElementMenuRows[item];
    if (screen.At(tables::ElementMenuColumn, top).attribute == Bright) run.highlighted.push_back(item);
    run.labels_shown =
        run.labels_shown && ShowsAt(screen, tables::ElementMenuColumn + 2, top + 1, tables::ElementMenu[item], Normal);
  }
  return run;
}

TEST(ChooseMenuItem, DrawsEveryItemWithTheFirstHighlighted) {
  const MenuRun run = RunElementMenu({});
  EXPECT_EQ(run.chosen, KeysRanOut);
  EXPECT_EQ(run.highlighted, std::vector<int>{1});
  EXPECT_TRUE(run.labels_shown);
}

TEST(ChooseMenuItem, EnterChoosesTheHighlightedItemAndEscNone) {
  const struct {
    const char* name;
    Keys keys;
    int chosen;
  } cases[] = {
      {"Enter at once", Enter, 1},
      {"Esc at once", Esc, 0},
      {"Down twice", Down + Down + Enter, 3},
      {"Down to the last", Down + Down + Down + Down + Enter, 5},
      {"Down past the last", Down + Down + Down + Down + Down + Down + Enter, 5},
      {"Up past the first", Down + Up + Up + Enter, 1},
      {"Down and back", Down + Down + Up + Enter, 2},
      {"Esc after moving", Down + Esc, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RunElementMenu(c.keys).chosen, c.chosen);
  }
}

TEST(ChooseMenuItem, MovingRedrawsTheItemReachedBrightAndTheItemLeftPlain) {
  const MenuRun run = RunElementMenu(Down + Down + Down + Up);
  EXPECT_EQ(run.highlighted, std::vector<int>{3});
  EXPECT_TRUE(run.labels_shown);
}

// The screen counts every character written: a key that changes nothing draws nothing.
TEST(ChooseMenuItem, NeitherWrapsNorRedrawsAtEitherEnd) {
  EXPECT_EQ(RunElementMenu(Up).writes, RunElementMenu({}).writes);
  EXPECT_EQ(RunElementMenu(Up).highlighted, std::vector<int>{1});
  const Keys to_last = Down + Down + Down + Down;
  EXPECT_EQ(RunElementMenu(to_last + Down).writes, RunElementMenu(to_last).writes);
  EXPECT_EQ(RunElementMenu(to_last + Down).highlighted, std::vector<int>{5});
}

TEST(ChooseMenuItem, IgnoresEveryOtherKeyWithoutDrawing) {
  const struct {
    const char* name;
    Keys keys;
  } cases[] = {
      {"letters and digits", {'a', 'Y', 'n', '5'}},
      {"space and tab", {' ', '\t'}},
      {"line feed", {10}},
      {"Left and Right", {0, scan::Left, 0, scan::Right}},
      {"Home and End", {0, scan::Home, 0, scan::End}},
      {"page keys", {0, scan::PageUp, 0, scan::PageDown}},
      {"function keys", {0, scan::F1, 0, scan::F10, 0, scan::F12}},
      // The second code of an extended key is never Enter or Esc, whatever its value.
      {"extended codes equal to Enter and Esc", {0, 13, 0, 27}},
      // A lone scan code (the one a page's prompt left pending) is an ordinary code.
      {"arrow scan codes without their zero", {scan::Up, scan::Down}},
  };
  const MenuRun untouched = RunElementMenu({});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const MenuRun run = RunElementMenu(c.keys);
    EXPECT_EQ(run.chosen, KeysRanOut);
    EXPECT_EQ(run.writes, untouched.writes);
    EXPECT_EQ(run.highlighted, std::vector<int>{1});
    EXPECT_EQ(RunElementMenu(Down + c.keys + Enter).chosen, 2);
  }
}

// A terminal too small for the whole screen must show the highlighted item while the menu waits,
// whatever key came last and wherever the redraw left the cursor (on the item left); once the
// menu has returned, what comes next waits at the cursor.
TEST(ChooseMenuItem, KeepsTheHighlightedItemInSightWhileItWaits) {
  // The element menu's boxes span columns 30 to 50 and three rows from the item's top row.
  const auto box = [](int item) {
    const int top = tables::ElementMenuRows[item];
    return std::optional<pc::ScreenArea>(pc::ScreenArea{30, top, 50, top + 2});
  };
  const struct {
    const char* name;
    Keys keys;
    std::optional<pc::ScreenArea> in_sight;
  } cases[] = {
      {"drawn", {}, box(1)},
      {"Down to the last", Down + Down + Down + Down, box(5)},
      {"Down and back", Down + Down + Up, box(2)},
      {"a key ignored after moving", Down + Keys{'a', 0, scan::F1}, box(2)},
      {"Up at the first", Up, box(1)},
      {"chosen", Down + Enter, std::nullopt},
      {"left", Down + Down + Esc, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RunElementMenu(c.keys).in_sight, c.in_sight);
  }
}

}  // namespace
