// The Kerubic Squares page: the four fivefold archangelic names (the first letter of the tower's
// Union row before each rotation of the corner's Kerubic row) and the four fourfold angelic names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/towernames/names_program.h"
#include "towernames/pages.h"

namespace {

using namespace names_test;

struct KerubicCase {
  const char* tower;
  const char* corner;
  std::vector<std::string> archangelic;
  std::vector<std::string> angelic;
};

class KerubicSquaresPage : public NamesProgram, public testing::WithParamInterface<KerubicCase> {};

TEST_P(KerubicSquaresPage, ShowsTheRotationsWithAndWithoutTheUnionLetter) {
  const KerubicCase& c = GetParam();
  RunPage(towernames::KerubicSquaresPage, c.tower, c.corner);
  std::vector<PageText> runs{
      {1, 6, "The Four Fivefold Archangelic Names:", Bright},
      {1, 13, "The Four Fourfold Angelic Names:", Bright},
  };
  for (const PageText& run : NamesLine(9, c.archangelic)) runs.push_back(run);
  for (const PageText& run : NamesLine(16, c.angelic)) runs.push_back(run);
  const std::string title = std::string(" WatchTower of ") + c.tower + ", Corner of " + c.corner + " - Kerubic Squares";
  EXPECT_TRUE(ShowsPage(Screen(), title, runs));
  EXPECT_EQ(Screen().Attribute(), Normal);
}

INSTANTIATE_TEST_SUITE_P(
    Corners, KerubicSquaresPage,
    testing::Values(
        KerubicCase{"AIR", "AIR", {"ERZLA", "EZLAR", "ELARZ", "EARZL"}, {"RZLA", "ZLAR", "LARZ", "ARZL"}},
        // A row with a repeated letter keeps every repeat.
        KerubicCase{"FIRE", "WATER", {"BANAA", "BNAAA", "BAAAN", "BAANA"}, {"ANAA", "NAAA", "AAAN", "AANA"}},
        // Every corner of the Water tower takes H.
        KerubicCase{"WATER", "EARTH", {"HMAGL", "HAGLM", "HGLMA", "HLMAG"}, {"MAGL", "AGLM", "GLMA", "LMAG"}},
        KerubicCase{"WATER", "WATER", {"HTDIM", "HDIMT", "HIMTD", "HMTDI"}, {"TDIM", "DIMT", "IMTD", "MTDI"}},
        // Tower and corner are not interchangeable.
        KerubicCase{"EARTH", "FIRE", {"NTAOM", "NAOMT", "NOMTA", "NMTAO"}, {"TAOM", "AOMT", "OMTA", "MTAO"}},
        KerubicCase{"FIRE", "EARTH", {"BPSAC", "BSACP", "BACPS", "BCPSA"}, {"PSAC", "SACP", "ACPS", "CPSA"}}),
    [](const testing::TestParamInfo<KerubicCase>& param) {
      return std::string(param.param.tower) + "_" + param.param.corner;
    });

}  // namespace
