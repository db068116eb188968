// The Union's Tablet page: its four rows against their Elements, whatever was chosen before.
#include <gtest/gtest.h>

#include "tests/towernames/names_program.h"
#include "towernames/pages.h"

namespace {

using namespace names_test;

TEST_F(NamesProgram, UnionTabletPageShowsTheFourRowsWhateverWasChosen) {
  const std::vector<PageText> rows{
      {1, 6, "AIR  : ", Normal},  {8, 6, "EXARP", Inverse},  {1, 8, "WATER: ", Normal},  {8, 8, "HCOMA", Inverse},
      {1, 10, "EARTH: ", Normal}, {8, 10, "NANTA", Inverse}, {1, 12, "FIRE : ", Normal}, {8, 12, "BITOM", Inverse},
  };
  const struct {
    const char* tower;
    const char* corner;
  } chosen_before[] = {{"", ""}, {"FIRE", "WATER"}, {"AIR", "EARTH"}};
  for (const auto& c : chosen_before) {
    SCOPED_TRACE(testing::Message() << c.tower << "/" << c.corner);
    RunPage(towernames::UnionTabletPage, c.tower, c.corner);
    EXPECT_TRUE(ShowsPage(Screen(), " Union's Tablet: SPIRIT", rows));
    EXPECT_EQ(Screen().Attribute(), Normal);
  }
}

}  // namespace
