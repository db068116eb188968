// The Lesser Squares page: sixteen fivefold names, the letter of the corner's column in the
// tower's Union row before each rotation of each of the corner's four Lesser rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/towernames/names_program.h"
#include "towernames/pages.h"

namespace {

using namespace names_test;

// One tower and corner with the names their page must show. Each inner list holds the four
// rotations of one row behind a letter that is the same for the whole case: for tower AIR and
// corner AIR, the row CZNS behind X gives XCZNS, XZNSC, XNSCZ and XSCZN.
struct LesserCase {
  const char* tower;
  const char* corner;
  std::vector<std::vector<std::string>> rows;  // the names on screen rows 9, 12, 15 and 18
};

// Built on WithParamInterface because NamesProgram already derives from testing::Test;
// TestWithParam would bring in a second Test base. The class shares its name with the page
// function, so the test has to write towernames::LesserSquaresPage to mean the function.
class LesserSquaresPage : public NamesProgram, public testing::WithParamInterface<LesserCase> {};

TEST_P(LesserSquaresPage, ShowsFourRotationsOfEachLesserRow) {
  const LesserCase& c = GetParam();
  RunPage(towernames::LesserSquaresPage, c.tower, c.corner);
  // ShowsPage wants blanks wherever no run is listed, so the heading belongs here as much as the
  // names do.
  std::vector<PageText> runs{{1, 6, "The Sixteen Fivefold Names:", Bright}};
  for (std::size_t r = 0; r < c.rows.size(); ++r)
    for (const PageText& run : NamesLine(9 + 3 * static_cast<int>(r), c.rows[r])) runs.push_back(run);
  const std::string title = std::string(" WatchTower of ") + c.tower + ", Corner of " + c.corner + " - Lesser Squares";
  EXPECT_TRUE(ShowsPage(Screen(), title, runs));
  // The blinking prompt is the last thing a page writes, so this checks that its attribute does
  // not stay current for the menu that follows.
  EXPECT_EQ(Screen().Attribute(), Normal);
}

// EARTH with FIRE and FIRE with EARTH are both here so that a page mixing up its two words fails.
INSTANTIATE_TEST_SUITE_P(
    Corners, LesserSquaresPage,
    testing::Values(LesserCase{"AIR",
                               "AIR",
                               {{"XCZNS", "XZNSC", "XNSCZ", "XSCZN"},
                                {"XTOTT", "XOTTT", "XTTTO", "XTTOT"},
                                {"XSIAS", "XIASS", "XASSI", "XSSIA"},
                                {"XFMND", "XMNDF", "XNDFM", "XDFMN"}}},
                    LesserCase{"FIRE",
                               "WATER",
                               {{"TGNNM", "TNNMG", "TNMGN", "TMGNN"},
                                {"TECOP", "TCOPE", "TOPEC", "TPECO"},
                                {"TAMOX", "TMOXA", "TOXAM", "TXAMO"},
                                {"TVRAL", "TRALV", "TALVR", "TLVRA"}}},
                    // This program's copy: OMOX, not the viewer's PMOX, ends the Air tower's Fire corner.
                    LesserCase{"AIR",
                               "FIRE",
                               {{"PACCA", "PCCAA", "PCAAC", "PAACC"},
                                {"PNPAT", "PPATN", "PATNP", "PTNPA"},
                                {"POTOI", "PTOIO", "POIOT", "PIOTO"},
                                {"POMOX", "PMOXO", "POXOM", "PXOMO"}}},
                    // Tower and corner are not interchangeable.
                    LesserCase{"EARTH",
                               "FIRE",
                               {{"AMSAL", "ASALM", "AALMS", "ALMSA"},
                                {"AIABA", "AABAI", "ABAIA", "AAIAB"},
                                {"AIZXP", "AZXPI", "AXPIZ", "APIZX"},
                                {"ASTIM", "ATIMS", "AIMST", "AMSTI"}}},
                    LesserCase{"FIRE",
                               "EARTH",
                               {{"ODATT", "OATTD", "OTTDA", "OTDAT"},
                                {"ODIOM", "OIOMD", "OOMDI", "OMDIO"},
                                {"OOOPZ", "OOPZO", "OPZOO", "OZOOP"},
                                {"ORGAN", "OGANR", "OANRG", "ONRGA"}}}),
    [](const testing::TestParamInfo<LesserCase>& param) {
      // The suffix becomes part of the test's name, as in AIR_FIRE, so a tower and corner pair may
      // appear only once in the list.
      return std::string(param.param.tower) + "_" + param.param.corner;
    });

}  // namespace
