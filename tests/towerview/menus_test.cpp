// The main menu and the tower menu: what they show, the keys, the selection words, and the quit
// question.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "tables/menus.h"
#include "tests/support/attributes.h"
#include "tests/support/cell_runs.h"
#include "tests/towerview/viewer_fixture.h"
#include "towerview/menus.h"
#include "towerview/selection.h"
#include "towerview/startup.h"

namespace viewer_test {
namespace {

using test_support::Bright;
using test_support::Inverse;
using test_support::Normal;

class Menus : public ViewerTest {
 protected:
  // Whether the title bar reads " Morvane: Display WatchTowers" + suffix.
  testing::AssertionResult ShowsTitle(const std::string& suffix) {
    std::string field = "\x0f Morvane: Display WatchTowers" + suffix;
    field.resize(76, ' ');
    return headless::ShowsAt(Screen(), 3, 2, field, Inverse);
  }
  // Whether exactly `item` of a menu has the bright frame; every label is in the normal colours.
  template <std::size_t N>
  testing::AssertionResult Highlights(int item, int column, const tables::OneBased<std::int8_t, N>& rows,
                                      const tables::OneBased<std::string_view, N>& labels) {
    for (int i = 1; i <= static_cast<int>(N); ++i) {
      const std::uint8_t frame = i == item ? Bright : Normal;
      const auto label = std::string(labels[i]);
      const int width = static_cast<int>(label.size()) + 4;
      std::string top = "\xda" + std::string(static_cast<std::size_t>(width - 2), '\xc4') + "\xbf";
      if (auto r = headless::ShowsAt(Screen(), column, rows[i], top, frame); !r) return r << " (item " << i << ")";
      if (auto r = headless::ShowsAt(Screen(), column, rows[i] + 1, "\xb3", frame); !r)
        return r << " (item " << i << ")";
      if (auto r = headless::ShowsAt(Screen(), column + 2, rows[i] + 1, label, Normal); !r) return r;
    }
    return testing::AssertionSuccess();
  }
  testing::AssertionResult MainMenuHighlights(int item) {
    return Highlights(item, tables::ElementMenuColumn, tables::ElementMenuRows, tables::ElementMenu);
  }
  testing::AssertionResult TowerMenuHighlights(int item) {
    return Highlights(item, tables::CornerMenuColumn, tables::CornerMenuRows, tables::CornerMenu);
  }
  void ChoosePictureKeysAway() { machine.TypeText("  "); }  // a key for each of two pictures
};

TEST_F(Menus, TheMainMenuShowsItsTitleAndFiveItemsWithAirSelected) {
  EXPECT_EQ(RunViewer(), -1);
  EXPECT_TRUE(ShowsTitle(""));
  EXPECT_TRUE(MainMenuHighlights(1));
  EXPECT_TRUE(headless::ShowsAt(Screen(), 32, 22, "      Spirit     ", Normal));
}

TEST_F(Menus, UpAndDownMoveTheHighlightWithoutWrapping) {
  Down();
  EXPECT_EQ(RunViewer(), -1);
  EXPECT_TRUE(MainMenuHighlights(2));

  Down(4);  // past the last item
  EXPECT_EQ(RunViewer(), -1);
  EXPECT_TRUE(MainMenuHighlights(5));
}

TEST_F(Menus, UpOnTheFirstItemAndDownOnTheLastRedrawNothing) {
  EXPECT_EQ(RunViewer(), -1);
  const auto writes = Screen().Writes();
  Up();
  machine.RunUntilEnd([] { towerview::ViewerMainMenu(); });
  const auto fresh_menu = Screen().Writes() - writes;  // the menu drawn afresh, Up ignored
  Down(4);
  machine.RunUntilEnd([] { towerview::ViewerMainMenu(); });
  const auto to_last = Screen().Writes() - writes - fresh_menu;
  Down(5);
  machine.RunUntilEnd([] { towerview::ViewerMainMenu(); });
  EXPECT_EQ(Screen().Writes() - writes - fresh_menu - to_last, to_last);
  EXPECT_TRUE(MainMenuHighlights(5));
}

TEST_F(Menus, OtherKeysDoNothingInEitherMenu) {
  RegisterImages();
  const auto try_keys = [this] {
    machine.TypeText("aZ7 \t\x08");
    for (std::uint8_t scan : {pc::scan::Left, pc::scan::Right, pc::scan::Home, pc::scan::F1, pc::scan::F10,
                              pc::scan::PageDown, std::uint8_t{13}, std::uint8_t{27}}) {
      machine.TypeExtended(scan);  // 0, 13 and 0, 27 are extended keys, never Enter or Esc
    }
  };
  try_keys();
  EXPECT_EQ(machine.RunUntilEnd([] { towerview::ViewerMainMenu(); }), -1);
  EXPECT_TRUE(ShowsTitle(""));
  EXPECT_TRUE(MainMenuHighlights(1));
  EXPECT_EQ(display.opens, 0);

  towerview::TowerWord = "FIRE";
  try_keys();
  EXPECT_EQ(machine.RunUntilEnd([] { towerview::ViewerTowerMenu(); }), -1);
  EXPECT_TRUE(ShowsTitle(" - (FIRE)"));
  EXPECT_TRUE(TowerMenuHighlights(1));
  EXPECT_EQ(display.opens, 0);
}

struct TowerChoice {
  int item;
  const char* word;
};

class ChoosingATower : public Menus, public ::testing::WithParamInterface<TowerChoice> {};

TEST_P(ChoosingATower, SetsTowerWordAndOpensItsTowerMenu) {
  Down(GetParam().item - 1);
  Enter();
  EXPECT_EQ(RunViewer(), -1);
  EXPECT_EQ(towerview::TowerWord, GetParam().word);
  EXPECT_TRUE(ShowsTitle(std::string(" - (") + GetParam().word + ")"));
  EXPECT_TRUE(TowerMenuHighlights(1));
  EXPECT_TRUE(headless::ShowsAt(Screen(), 29, 22, " Lesser Corner of  Fire ", Normal));
}

INSTANTIATE_TEST_SUITE_P(EachTower, ChoosingATower,
                         ::testing::Values(TowerChoice{1, "AIR"}, TowerChoice{2, "WATER"}, TowerChoice{3, "EARTH"},
                                           TowerChoice{4, "FIRE"}),
                         [](const auto& test_case) { return std::string(test_case.param.word); });

TEST_F(Menus, SpiritShowsTheUnionsTabletAndLeavesTowerWordAlone) {
  Down(2);
  Enter();  // Earth
  Esc();    // back to the main menu
  Down(4);
  Enter();  // Spirit
  machine.TypeText("x");
  Down();  // on the main menu again, from Air
  EXPECT_EQ(RunViewer(), -1);
  EXPECT_EQ(display.opens, 1);
  EXPECT_EQ(display.closes, 1);
  EXPECT_EQ(towerview::TowerWord, "EARTH");
  EXPECT_TRUE(ShowsTitle(""));
  EXPECT_TRUE(MainMenuHighlights(2));
}

struct CornerChoice {
  int item;
  const char* corner_word;  // null: the Great Cross, which leaves CornerWord alone
};

class ChoosingInTheTowerMenu : public Menus, public ::testing::WithParamInterface<CornerChoice> {};

TEST_P(ChoosingInTheTowerMenu, ShowsTwoPicturesThenTheTowerMenuAfreshWithGreatCrossSelected) {
  towerview::CornerWord = "WATER";
  Down(3);
  Enter();  // Fire
  Down(GetParam().item - 1);
  Enter();
  ChoosePictureKeysAway();
  EXPECT_EQ(RunViewer(), -1);
  EXPECT_EQ(display.opens, 1);  // graphics entered once for the pair
  EXPECT_EQ(display.closes, 1);
  EXPECT_EQ(display.frames.size(), 2u);
  EXPECT_EQ(towerview::CornerWord, GetParam().corner_word ? GetParam().corner_word : "WATER");
  EXPECT_TRUE(ShowsTitle(" - (FIRE)"));
  EXPECT_TRUE(TowerMenuHighlights(1));
}

INSTANTIATE_TEST_SUITE_P(EachItem, ChoosingInTheTowerMenu,
                         ::testing::Values(CornerChoice{1, nullptr}, CornerChoice{2, "AIR"}, CornerChoice{3, "WATER"},
                                           CornerChoice{4, "EARTH"}, CornerChoice{5, "FIRE"}),
                         [](const auto& test_case) {
                           return test_case.param.corner_word ? std::string(test_case.param.corner_word)
                                                              : std::string("GreatCross");
                         });

TEST_F(Menus, ManyPicturesFromOneVisitThenOneEscReturnsToTheMainMenu) {
  Enter();  // Air
  Enter();  // Great Cross
  ChoosePictureKeysAway();
  Down(4);
  Enter();  // Lesser Corner of Fire
  ChoosePictureKeysAway();
  Down(2);
  Enter();  // Lesser Corner of Water
  ChoosePictureKeysAway();
  Esc();
  EXPECT_EQ(RunViewer(), -1);
  EXPECT_EQ(display.opens, 3);
  EXPECT_EQ(towerview::CornerWord, "WATER");
  EXPECT_TRUE(ShowsTitle(""));
  EXPECT_TRUE(MainMenuHighlights(1));
}

TEST_F(Menus, EscInTheTowerMenuBringsTheMainMenuBackWithAirSelected) {
  Down(3);
  Enter();
  Down(2);
  Esc();
  EXPECT_EQ(RunViewer(), -1);
  EXPECT_TRUE(ShowsTitle(""));
  EXPECT_TRUE(MainMenuHighlights(1));
  EXPECT_EQ(towerview::TowerWord, "FIRE");
}

TEST_F(Menus, EscInTheMainMenuBeepsAndAsksTheQuitQuestionOnTheLastRow) {
  Down();
  Esc();
  EXPECT_EQ(RunViewer(), -1);
  EXPECT_EQ(machine.bells, 1);
  EXPECT_TRUE(headless::ShowsAt(Screen(), 2, 25, "Are You Sure You Want to Quit (Y/N)? ", Normal));
  EXPECT_EQ(Screen().CursorColumn(), 39);
  EXPECT_TRUE(MainMenuHighlights(2));  // the menu stays under the question
}

class QuitAnswer : public Menus, public ::testing::WithParamInterface<std::uint8_t> {};

TEST_P(QuitAnswer, OnlyYesEndsTheProgramWithCode0) {
  Esc();
  machine.Type({GetParam()});
  const bool yes = GetParam() == 'Y' || GetParam() == 'y';
  EXPECT_EQ(RunViewer(), yes ? 0 : -1);
  if (yes) {
    EXPECT_TRUE(headless::ShowsAt(Screen(), 2, 25, "Are You Sure You Want to Quit (Y/N)? ", Normal));
  } else {
    EXPECT_TRUE(ShowsTitle(""));
    EXPECT_TRUE(MainMenuHighlights(1));
    EXPECT_TRUE(headless::BlankRow(Screen(), 25, Normal));
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, QuitAnswer,
                         ::testing::Values(std::uint8_t{'Y'}, std::uint8_t{'y'}, std::uint8_t{'N'}, std::uint8_t{'n'},
                                           pc::KeyEnter, pc::KeyEsc, std::uint8_t{'q'}));

TEST_F(Menus, AnExtendedKeyAtTheQuitQuestionDoesNotQuit) {
  Esc();
  machine.TypeExtended('y');  // 0 declines; the 'y' that follows is the scan code, read by the menu
  EXPECT_EQ(RunViewer(), -1);
  EXPECT_TRUE(MainMenuHighlights(1));
}

struct Selection {
  const char* tower_word;
  const char* corner_word;
  std::uint8_t tower;  // 9: left as it was
  std::uint8_t corner;
};

class SelectionElements : public ::testing::TestWithParam<Selection> {};

TEST_P(SelectionElements, TurnsTheWordsIntoElementsAndLeavesOthersAlone) {
  towerview::TowerWord = GetParam().tower_word;
  towerview::CornerWord = GetParam().corner_word;
  std::uint8_t tower = 9;
  std::uint8_t corner = 9;
  towerview::SelectionElements(tower, corner);
  EXPECT_EQ(tower, GetParam().tower);
  EXPECT_EQ(corner, GetParam().corner);
}

INSTANTIATE_TEST_SUITE_P(Words, SelectionElements,
                         ::testing::Values(Selection{"AIR", "FIRE", 1, 4}, Selection{"WATER", "EARTH", 2, 3},
                                           Selection{"EARTH", "WATER", 3, 2}, Selection{"FIRE", "AIR", 4, 1},
                                           Selection{"", "", 9, 9}, Selection{"Air", "fire", 9, 9},
                                           Selection{"AIR ", "FIRES", 9, 9}, Selection{"WATERS", "EARTH", 9, 3}));

}  // namespace
}  // namespace viewer_test
