// The Great Cross page: the tower's three holy names, its king and its six seniors against the
// planets; it needs only the tower, so it shows the same before any corner was chosen.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "tests/towernames/names_program.h"
#include "towernames/pages.h"

namespace {

using namespace names_test;

struct GreatCrossCase {
  const char* tower;
  const char* holy;
  const char* king;
  std::array<const char*, 6> seniors;
};

std::vector<PageText> GreatCrossRuns(const GreatCrossCase& c) {
  const char* const planets[] = {
      "Mars                               : ", "Jupiter                            : ",
      "Luna                               : ", "Venus                              : ",
      "Mercurius                          : ", "Saturnus                           : ",
  };
  std::vector<PageText> runs{
      {1, 5, "The Three Great & Holy Names of God: ", Normal},
      {38, 5, c.holy, Inverse},  // its blanks too: one name text
      {1, 7, "Sol   (The Eightfold Name of King) : ", Normal},
      {38, 7, c.king, Inverse},
      {1, 10, "The Six Seniores:", Bright},
  };
  for (int k = 0; k < 6; ++k) {
    runs.push_back({1, 12 + 2 * k, planets[k], Normal});
    runs.push_back({38, 12 + 2 * k, c.seniors[static_cast<std::size_t>(k)], Inverse});
  }
  return runs;
}

std::string GreatCrossTitle(const char* tower) { return std::string("  WatchTower of ") + tower + " - Great Cross"; }

class GreatCrossPage : public NamesProgram, public testing::WithParamInterface<GreatCrossCase> {};

TEST_P(GreatCrossPage, ShowsTheHolyNamesTheKingAndTheSeniors) {
  const GreatCrossCase& c = GetParam();
  for (const char* corner : {"", "WATER"}) {
    SCOPED_TRACE(testing::Message() << "corner word \"" << corner << '"');
    RunPage(towernames::GreatCrossPage, c.tower, corner);
    EXPECT_TRUE(ShowsPage(Screen(), GreatCrossTitle(c.tower), GreatCrossRuns(c)));
    EXPECT_EQ(Screen().Attribute(), Normal);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Towers, GreatCrossPage,
    testing::Values(
        GreatCrossCase{
            "AIR", "ORO IBAH AOZPI", "BATAIVAH", {"HABIORO", "AAOXAIF", "HTMORDA", "AHAOZPI", "AVTOTAR", "HIPOTGA"}},
        GreatCrossCase{
            "WATER", "MPH ARSL GAIOL", "RAAGOISL", {"LSRAHPM", "SAIINOV", "LAOAZRP", "SLGAIOL", "SOAIXNT", "LIGDISA"}},
        GreatCrossCase{
            "EARTH", "MOR DIAL HCTGA", "ICZHHCAL", {"LAIDROM", "ACZINOR", "LZINOPO", "ALHCTGA", "ACMBLCV", "LHIANSA"}},
        GreatCrossCase{
            "FIRE", "OIP TEAA PDOCE", "EDLPRNAA", {"AAETPOI", "ADAEOET", "ALNDOOD", "AAPDOCE", "ANODOIN", "ARINNAP"}}),
    [](const testing::TestParamInfo<GreatCrossCase>& param) { return std::string(param.param.tower); });

// The first tower chosen in a run reaches this page with the corner word still empty.
TEST_F(NamesProgram, GreatCrossPageOfTheFirstTowerChosenNeedsNoCorner) {
  machine.Type({0, 80, 0, 80, 13, 13});  // Earth, Great Cross
  EXPECT_EQ(RunProgram(), KeysRanOut);
  EXPECT_TRUE(ShowsPage(Screen(), GreatCrossTitle("EARTH"),
                        GreatCrossRuns({"EARTH",
                                        "MOR DIAL HCTGA",
                                        "ICZHHCAL",
                                        {"LAIDROM", "ACZINOR", "LZINOPO", "ALHCTGA", "ACMBLCV", "LHIANSA"}})));
}

}  // namespace
