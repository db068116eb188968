// The Great Cross of each WatchTower: towerview holds its letters (CrossColumns, CrossLine),
// towernames the names read from it (HolyNames, SeniorNames). The two must tell the same cross,
// apart from the two seniors that this tradition's tables give differently.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "tables/names_tables.h"
#include "tables/viewer_tables.h"

namespace {

// The letter towerview holds at (row, column) of the cross: columns 6 and 7 of rows 1..13, and
// row 7 of columns 1..12.
char CrossLetter(int tower, int row, int column) {
  if (column == 6) return towerview::CrossColumns(tower)[static_cast<std::size_t>(row - 1)];
  if (column == 7) return towerview::CrossColumns(tower)[static_cast<std::size_t>(13 + row - 1)];
  EXPECT_EQ(row, 7) << "column " << column << " is not on the cross";
  return towerview::CrossLine(tower)[static_cast<std::size_t>(column - 1)];
}

TEST(GreatCross, TheColumnsMeetTheLineInTheSameLetters) {
  for (int tower = 1; tower <= 4; ++tower) {
    SCOPED_TRACE(testing::Message() << "tower " << tower);
    ASSERT_EQ(towerview::CrossColumns(tower).size(), 26u);
    ASSERT_EQ(towerview::CrossLine(tower).size(), 12u);
    EXPECT_EQ(towerview::CrossColumns(tower)[6], towerview::CrossLine(tower)[5]);
    EXPECT_EQ(towerview::CrossColumns(tower)[19], towerview::CrossLine(tower)[6]);
  }
}

TEST(GreatCross, TheHolyNamesAreTheLineInThreeNamesOfThreeFourAndFiveLetters) {
  for (int tower = 1; tower <= 4; ++tower) {
    SCOPED_TRACE(testing::Message() << "tower " << tower);
    const std::string_view holy = towernames::HolyNames[tower];
    ASSERT_EQ(holy.size(), 14u);
    EXPECT_EQ(holy[3], ' ');
    EXPECT_EQ(holy[8], ' ');
    std::string without_blanks;
    for (char c : holy)
      if (c != ' ') without_blanks.push_back(c);
    EXPECT_EQ(without_blanks, towerview::CrossLine(tower));
  }
}

TEST(GreatCross, KingsHaveEightLettersAndSeniorsSeven) {
  for (int tower = 1; tower <= 4; ++tower) {
    EXPECT_EQ(towernames::KingNames[tower].size(), 8u) << "tower " << tower;
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(towernames::SeniorNames[tower][k].size(), 7u) << tower << "/" << k;
  }
}

// Each senior starts where the columns cross the line (row 7, column 6 or 7) and runs outward.
struct SeniorPath {
  int column;
  int row_step;
  int column_step;
};
constexpr SeniorPath SeniorPaths[] = {
    {7, 0, -1},  // 1: leftward along the line
    {6, -1, 0},  // 2: up column 6
    {7, -1, 0},  // 3: up column 7
    {6, 0, 1},   // 4: rightward along the line
    {6, 1, 0},   // 5: down column 6
    {7, 1, 0},   // 6: down column 7
};

std::string AlongPath(int tower, const SeniorPath& path) {
  std::string letters;
  for (int i = 0; i < 7; ++i)
    letters.push_back(CrossLetter(tower, 7 + i * path.row_step, path.column + i * path.column_step));
  return letters;
}

TEST(GreatCross, SeniorsSpellTheirPathsSaveFiresFirstAndFifth) {
  std::set<std::pair<int, int>> differing;
  for (int tower = 1; tower <= 4; ++tower)
    for (int k = 1; k <= 6; ++k)
      if (AlongPath(tower, SeniorPaths[k - 1]) != towernames::SeniorNames[tower][k]) differing.insert({tower, k});
  EXPECT_EQ(differing, (std::set<std::pair<int, int>>{{4, 1}, {4, 5}}));

  EXPECT_EQ(AlongPath(4, SeniorPaths[0]), "AAETPIO");
  EXPECT_EQ(towernames::SeniorNames[4][1], "AAETPOI");
  EXPECT_EQ(AlongPath(4, SeniorPaths[4]), "ANODOLN");
  EXPECT_EQ(towernames::SeniorNames[4][5], "ANODOIN");
}

}  // namespace
