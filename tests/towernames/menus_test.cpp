// The names program's menus driven with keys from start-up: their titles, the screens they lead
// to, being drawn afresh with the first item highlighted, and the quit question.
#include "towernames/menus.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "tables/menus.h"
#include "tests/support/cell_runs.h"
#include "tests/towernames/names_program.h"
#include "towernames/selection.h"

namespace {

using namespace names_test;

struct Menu {
  const char* name;
  std::int8_t column;
  const std::int8_t* rows;
  const std::string_view* labels;
  int count;
};
const Menu MainMenu{"main", tables::ElementMenuColumn, tables::ElementMenuRows.items.data(),
                    tables::ElementMenu.items.data(), 5};
const Menu TowerMenu{"tower", tables::CornerMenuColumn, tables::CornerMenuRows.items.data(),
                     tables::CornerMenu.items.data(), 5};
const Menu LesserCornerMenu{"lesser corner", tables::PartMenuColumn, tables::PartMenuRows.items.data(),
                            tables::PartMenu.items.data(), 3};

const std::string ProgramTitle = " Morvane: WatchTowers' Names";

// Whether the screen is `menu` under the program title with `suffix`, item `highlighted` in a
// bright frame and the others in normal ones, and row 25 empty.
testing::AssertionResult ShowsMenu(const pc::TextScreen& screen, const std::string& suffix, const Menu& menu,
                                   int highlighted) {
  if (TitleShown(screen) != ProgramTitle + suffix)
    return testing::AssertionFailure() << "the title is \"" << TitleShown(screen) << "\", not \""
                                       << ProgramTitle + suffix << '"';
  for (int item = 1; item <= menu.count; ++item) {
    const int top = menu.rows[item - 1];
    if (auto label = headless::ShowsAt(screen, menu.column + 2, top + 1, menu.labels[item - 1], Normal); !label)
      return label << " (" << menu.name << " menu, item " << item << ")";
    const std::uint8_t frame = item == highlighted ? Bright : Normal;
    if (screen.At(menu.column, top).attribute != frame)
      return testing::AssertionFailure() << menu.name << " menu: item " << item << " has the "
                                         << (frame == Bright ? "normal" : "bright") << " frame";
  }
  if (screen.RowText(25) != std::string(80, ' '))
    return testing::AssertionFailure() << "row 25 shows \"" << screen.RowText(25) << '"';
  return testing::AssertionSuccess();
}

TEST(Menus, TheFirstScreenIsTheMainMenuInTheStartUpColours) {
  const ProgramRun run = RunProgramOn({});
  EXPECT_EQ(run.exit_code, KeysRanOut);
  EXPECT_TRUE(ShowsMenu(run.screen, "", MainMenu, 1));
  EXPECT_TRUE(headless::ShowsAt(run.screen, 1, 1, "\xDA", 0x0F));  // start-up grey, brightened
  EXPECT_TRUE(headless::BlankRow(run.screen, 4, 0x07));            // cleared in start-up grey
}

TEST(Menus, LaterScreensAreClearedToBlackWithLightGreenTitleFrames) {
  const ProgramRun run = RunProgramOn(Item(1));
  EXPECT_TRUE(ShowsMenu(run.screen, " - (AIR)", TowerMenu, 1));
  EXPECT_TRUE(headless::ShowsAt(run.screen, 1, 1, "\xDA", Bright));
  EXPECT_TRUE(headless::BlankRow(run.screen, 4, Normal));
}

TEST(Menus, TitlesNameTheChosenTowerAndCornerCornerFirst) {
  const struct {
    const char* name;
    Keys keys;
    const char* suffix;
    const Menu& menu;
  } cases[] = {
      {"Air", Item(1), " - (AIR)", TowerMenu},
      {"Fire", Item(4), " - (FIRE)", TowerMenu},
      {"Water, then its Earth corner", Item(2) + Item(4), " - (EARTH) of (WATER)", LesserCornerMenu},
      {"Fire, then its Air corner", Item(4) + Item(2), " - (AIR) of (FIRE)", LesserCornerMenu},
      {"Earth, then its Fire corner", Item(3) + Item(5), " - (FIRE) of (EARTH)", LesserCornerMenu},
      {"another corner of the same tower", Item(2) + Item(4) + Esc + Item(3), " - (WATER) of (WATER)",
       LesserCornerMenu},
      {"another tower keeps the last corner until one is chosen", Item(2) + Item(4) + Esc + Esc + Item(3) + Item(2),
       " - (AIR) of (EARTH)", LesserCornerMenu},
      {"Fire after the Union's Tablet", Item(5) + Keys{'x'} + Item(4), " - (FIRE)", TowerMenu},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRun run = RunProgramOn(c.keys);
    EXPECT_EQ(run.exit_code, KeysRanOut);
    EXPECT_TRUE(ShowsMenu(run.screen, c.suffix, c.menu, 1));
  }
}

TEST(Menus, TheUnionsTabletLeavesTheChosenTowerAsItWas) {
  RunProgramOn(Item(3) + Esc + Item(5) + Keys{'x'});
  EXPECT_EQ(towernames::TowerWord, "EARTH");
}

TEST(Menus, AMenuThatGetsControlBackIsDrawnAfreshWithItsFirstItem) {
  const struct {
    const char* name;
    Keys keys;
    const char* suffix;
    const Menu& menu;
  } cases[] = {
      {"after the Union's Tablet", Item(5) + Keys{'x'}, "", MainMenu},
      {"after the Great Cross, left with Esc", Item(1) + Down + Up + Item(1) + Esc, " - (AIR)", TowerMenu},
      {"after a Lesser Corner, left with Esc", Item(1) + Item(3) + Esc, " - (AIR)", TowerMenu},
      {"after the Sephirotic Cross", Item(2) + Item(2) + Item(1) + Keys{' '}, " - (AIR) of (WATER)", LesserCornerMenu},
      {"after the Kerubic Squares, left with Enter", Item(2) + Item(2) + Item(2) + Enter, " - (AIR) of (WATER)",
       LesserCornerMenu},
      {"after the Lesser Squares, left with Esc", Item(2) + Item(2) + Item(3) + Esc, " - (AIR) of (WATER)",
       LesserCornerMenu},
      {"after Esc in the tower menu", Item(3) + Down + Down + Esc, "", MainMenu},
      {"after a declined quit", Down + Down + Esc + Keys{'n'}, "", MainMenu},
      {"after Esc at the quit question", Esc + Esc, "", MainMenu},
      {"after Enter at the quit question", Esc + Enter, "", MainMenu},
      {"after an extended key at the quit question", Esc + Down, "", MainMenu},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRun run = RunProgramOn(c.keys);
    EXPECT_EQ(run.exit_code, KeysRanOut);
    EXPECT_TRUE(ShowsMenu(run.screen, c.suffix, c.menu, 1));
  }
}

TEST(Menus, EscInTheMainMenuBeepsAndAsksWhetherToQuit) {
  const ProgramRun run = RunProgramOn(Item(1) + Esc + Down + Esc);
  EXPECT_EQ(run.exit_code, KeysRanOut);
  EXPECT_EQ(run.bells, 1);
  EXPECT_EQ(run.slept_ms, 200);
  EXPECT_TRUE(headless::ShowsAt(run.screen, 1, 25, " Are You Sure You Want to Quit (Y/N)? ", Normal));
  EXPECT_TRUE(headless::ShowsAt(run.screen, 39, 25, std::string(42, ' '), Normal));
  EXPECT_EQ(TitleShown(run.screen), ProgramTitle);

  // On the first screen too, after a declined quit and again: the question is in the colours the
  // kit leaves, green on black.
  const ProgramRun asked_again = RunProgramOn(Esc + Keys{'n'} + Esc);
  EXPECT_EQ(asked_again.bells, 2);
  EXPECT_TRUE(headless::ShowsAt(asked_again.screen, 2, 25, "Are You Sure You Want to Quit (Y/N)? ", Normal));
  const ProgramRun first_screen = RunProgramOn(Esc);
  EXPECT_TRUE(headless::ShowsAt(first_screen.screen, 2, 25, "Are You Sure You Want to Quit (Y/N)? ", Normal));
}

TEST(Menus, OnlyYesAtTheQuitQuestionEndsTheProgram) {
  const struct {
    const char* name;
    Keys keys;
    int exit_code;
  } cases[] = {
      {"Y", Esc + Keys{'Y'}, 0},
      {"y", Esc + Keys{'y'}, 0},
      {"y from deep inside", Item(4) + Item(3) + Item(2) + Keys{'x'} + Esc + Esc + Esc + Keys{'y'}, 0},
      {"N", Esc + Keys{'N'}, KeysRanOut},
      {"Y in the menu itself", Keys{'Y'}, KeysRanOut},
      {"Y on a page", Item(5) + Keys{'Y'}, KeysRanOut},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RunProgramOn(c.keys).exit_code, c.exit_code);
  }
}

// Starting over draws the menu again in the same call: Esc after any number of pages climbs one
// menu at a time.
TEST(Menus, VisitingPagesNeverStacksMenus) {
  Keys visits = Item(1) + Item(2);
  for (int i = 0; i < 40; ++i) visits = visits + Item(1 + i % 3) + Keys{'x'};
  // Up to the tower menu, its Great Cross, then a Lesser Corner and back.
  visits = visits + Esc + Item(1) + Keys{'x'} + Item(3) + Esc;

  EXPECT_TRUE(ShowsMenu(RunProgramOn(visits).screen, " - (AIR)", TowerMenu, 1));
  EXPECT_TRUE(ShowsMenu(RunProgramOn(visits + Esc).screen, "", MainMenu, 1));
  const ProgramRun quit = RunProgramOn(visits + Esc + Esc);
  EXPECT_TRUE(headless::ShowsAt(quit.screen, 2, 25, "Are You Sure You Want to Quit (Y/N)? ", Normal));
}

// A page reads one code: an extended key's scan code is read next by the menu, drawn afresh,
// which takes it as an ordinary code and ignores it.
TEST(Menus, TheScanCodeLeftByAPageIsIgnoredByTheMenu) {
  const Keys to_corner_menu = Item(1) + Item(2);
  const ProgramRun waiting = RunProgramOn(to_corner_menu + Item(3) + Keys{0});
  EXPECT_TRUE(ShowsMenu(waiting.screen, " - (AIR) of (AIR)", LesserCornerMenu, 1));

  const ProgramRun after_down = RunProgramOn(to_corner_menu + Item(3) + Down + Enter);
  EXPECT_EQ(TitleShown(after_down.screen), " WatchTower of AIR, Corner of AIR - Sephirotic Cross");

  const ProgramRun after_up = RunProgramOn(Item(5) + Up + Down);
  EXPECT_TRUE(ShowsMenu(after_up.screen, "", MainMenu, 2));
}

}  // namespace
