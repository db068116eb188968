// The names as text: every page in the menus' order, as the screen shows it, and the names that
// hold a piece of text, with the title of their page.
#include "towernames/listing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tables/elements.h"
#include "tests/towernames/names_program.h"
#include "towernames/pages.h"
#include "towernames/selection.h"

namespace {

using namespace names_test;

// A page as the listing writes it, read off the screen: the title, then each row that is not
// blank, its trailing blanks dropped, indented by two blanks.
std::string TextShown(const pc::TextScreen& screen) {
  std::string title = TitleShown(screen);
  std::string text = title.substr(title.find_first_not_of(' ')) + "\n";
  for (int row = 4; row < pc::ScreenRows; ++row) {
    std::string line = screen.RowText(row);
    line.erase(line.find_last_not_of(' ') + 1);
    if (!line.empty()) text += "  " + line + "\n";
  }
  return text;
}

struct ShownPage {
  void (*page)();
  std::string tower, corner;
};

// The pages in the order a person meets them walking the menus item by item.
std::vector<ShownPage> PagesInMenuOrder() {
  std::vector<ShownPage> pages;
  for (int t = 1; t <= 4; ++t) {
    const std::string tower(tables::ElementWords[t]);
    pages.push_back({towernames::GreatCrossPage, tower, ""});
    for (int c = 1; c <= 4; ++c) {
      const std::string corner(tables::ElementWords[c]);
      for (auto page : {towernames::SephiroticCrossPage, towernames::KerubicSquaresPage, towernames::LesserSquaresPage})
        pages.push_back({page, tower, corner});
    }
  }
  pages.push_back({towernames::UnionTabletPage, "", ""});
  return pages;
}

TEST_F(NamesProgram, TheListingIsEveryPageInTheMenusOrderAsItsScreenShowsIt) {
  const std::vector<towernames::NamesPage> listed = towernames::EveryNamesPage();
  const std::vector<ShownPage> shown = PagesInMenuOrder();
  ASSERT_EQ(listed.size(), shown.size());
  std::string whole;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "page " << i + 1 << " of " << shown[i].tower << " " << shown[i].corner);
    RunPage(shown[i].page, shown[i].tower, shown[i].corner);
    EXPECT_EQ(towernames::ListingText({listed[i]}), TextShown(Screen()));
    whole += (i > 0 ? "\n" : "") + TextShown(Screen());
  }
  EXPECT_EQ(towernames::ListingText(listed), whole);
}

TEST(FindNames, TellsEachNameHoldingTheTextWithItsPageWhateverTheCase) {
  struct Case {
    const char* text;
    std::vector<towernames::FoundName> found;
  };
  const Case cases[] = {
      {"IDOIGO", {{"IDOIGO", "WatchTower of AIR, Corner of AIR - Sephirotic Cross"}}},
      {"mox",
       {{"POMOX", "WatchTower of AIR, Corner of FIRE - Lesser Squares"},
        {"PMOXO", "WatchTower of AIR, Corner of FIRE - Lesser Squares"},
        {"TAMOX", "WatchTower of FIRE, Corner of WATER - Lesser Squares"},
        {"TMOXA", "WatchTower of FIRE, Corner of WATER - Lesser Squares"}}},
      // The three holy names are one name text, blanks and all.
      {"iBaH aOz", {{"ORO IBAH AOZPI", "WatchTower of AIR - Great Cross"}}},
      {"BITOM", {{"BITOM", "Union's Tablet: SPIRIT"}}},
      // Labels and headings are no names.
      {"Mars", {}},
      {"XYZZY", {}},
  };
  const std::vector<towernames::NamesPage> pages = towernames::EveryNamesPage();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto found = towernames::NamesHolding(pages, c.text);
    ASSERT_EQ(found.size(), c.found.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
      EXPECT_EQ(found[i].name, c.found[i].name);
      EXPECT_EQ(found[i].title, c.found[i].title);
    }
  }
}

TEST(FindNames, TheTitlesStandInOneColumnTwoBlanksAfterTheWidestName) {
  EXPECT_EQ(towernames::FoundText(towernames::NamesHolding(towernames::EveryNamesPage(), "pdoce")),
            "OIP TEAA PDOCE  WatchTower of FIRE - Great Cross\n"
            "AAPDOCE         WatchTower of FIRE - Great Cross\n");
  EXPECT_EQ(towernames::FoundText({}), "");
}

TEST(FindNamesDeathTest, AFailedWriteIsTheRunTimesOutputError) {
  for (const bool listing : {true, false}) {
    SCOPED_TRACE(listing ? "--list" : "--find");
    EXPECT_EXIT(
        {
          std::FILE* full = std::fopen("/dev/full", "w");
          if (listing) {
            towernames::ListNames(full);
          } else {
            towernames::FindNames("A", full);
          }
        },
        testing::ExitedWithCode(101), "^Runtime error 101 at listing\\.cpp:[0-9]+\n$");
  }
}

}  // namespace
