// The Sephirotic Cross page: the corner's angels' name and the name they command with.
#include <gtest/gtest.h>

#include <string>

#include "tests/towernames/names_program.h"
#include "towernames/pages.h"

namespace {

using namespace names_test;

struct SephiroticCase {
  const char* tower;
  const char* corner;
  const char* angels;
  const char* command;
};

class SephiroticCrossPage : public NamesProgram, public testing::WithParamInterface<SephiroticCase> {};

TEST_P(SephiroticCrossPage, ShowsBothNamesAgainstTheirLabels) {
  const SephiroticCase& c = GetParam();
  RunPage(towernames::SephiroticCrossPage, c.tower, c.corner);
  const std::string title =
      std::string(" WatchTower of ") + c.tower + ", Corner of " + c.corner + " - Sephirotic Cross";
  EXPECT_TRUE(ShowsPage(Screen(), title,
                        {
                            {1, 6, "Name of Angels and Spirits: ", Normal},
                            {29, 6, c.angels, Inverse},
                            {1, 8, "Command with              : ", Normal},
                            {29, 8, c.command, Inverse},
                        }));
  EXPECT_EQ(Screen().Attribute(), Normal);
}

INSTANTIATE_TEST_SUITE_P(Corners, SephiroticCrossPage,
                         testing::Values(SephiroticCase{"AIR", "AIR", "IDOIGO", "ARDZA"},
                                         // Tower and corner are not interchangeable.
                                         SephiroticCase{"EARTH", "FIRE", "SPMNIR", "LLPIZ"},
                                         SephiroticCase{"FIRE", "EARTH", "VOBXDO", "SIODA"},
                                         // This program's copy: OLOOG, not the viewer's OLOAG.
                                         SephiroticCase{"FIRE", "AIR", "NOALMR", "OLOOG"},
                                         SephiroticCase{"WATER", "FIRE", "IAAASD", "ATAPA"}),
                         [](const testing::TestParamInfo<SephiroticCase>& param) {
                           return std::string(param.param.tower) + "_" + param.param.corner;
                         });

}  // namespace
