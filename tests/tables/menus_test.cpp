// The menu labels keep their centring blanks (the inner double blanks included), and the items'
// boxes stand where the menus' screens have them.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tables/elements.h"
#include "tables/menus.h"

namespace {

struct LabelCase {
  std::string_view label;
  int blanks_before;
  std::string_view text;
  int blanks_after;
};

void ExpectLabel(const LabelCase& c, std::size_t length) {
  SCOPED_TRACE(testing::Message() << '"' << c.text << '"');
  EXPECT_EQ(c.label.size(), length);
  EXPECT_EQ(c.label, std::string(static_cast<std::size_t>(c.blanks_before), ' ') + std::string(c.text) +
                         std::string(static_cast<std::size_t>(c.blanks_after), ' '));
}

TEST(MenuLabels, ElementMenu) {
  const LabelCase cases[] = {
      {tables::ElementMenu[1], 7, "Air", 7},    {tables::ElementMenu[2], 6, "Water", 6},
      {tables::ElementMenu[3], 6, "Earth", 6},  {tables::ElementMenu[4], 6, "Fire", 7},
      {tables::ElementMenu[5], 6, "Spirit", 5},
  };
  for (const LabelCase& c : cases) ExpectLabel(c, 17);
}

TEST(MenuLabels, CornerMenu) {
  const LabelCase cases[] = {
      {tables::CornerMenu[1], 6, "Great  Cross", 6},           {tables::CornerMenu[2], 2, "Lesser Corner of Air", 2},
      {tables::CornerMenu[3], 1, "Lesser Corner of Water", 1}, {tables::CornerMenu[4], 1, "Lesser Corner of Earth", 1},
      {tables::CornerMenu[5], 1, "Lesser Corner of  Fire", 1},
  };
  for (const LabelCase& c : cases) ExpectLabel(c, 24);
}

TEST(MenuLabels, PartMenu) {
  const LabelCase cases[] = {
      {tables::PartMenu[1], 2, "Sephirotic Cross", 2},
      {tables::PartMenu[2], 2, "Kerubic  Squares", 2},
      {tables::PartMenu[3], 3, "Lesser Squares", 3},
  };
  for (const LabelCase& c : cases) ExpectLabel(c, 20);
}

// A box is its label's length plus 4 columns wide and 3 rows high.
struct MenuCase {
  const char* name;
  int column;
  std::vector<int> rows;
  std::vector<std::string_view> labels;
  int right_column;
  std::vector<int> expected_rows;
};

TEST(MenuPositions, BoxesFitTheScreenWithOneEmptyRowBetweenThem) {
  const MenuCase cases[] = {
      {"ElementMenu",
       tables::ElementMenuColumn,
       {tables::ElementMenuRows.items.begin(), tables::ElementMenuRows.items.end()},
       {tables::ElementMenu.items.begin(), tables::ElementMenu.items.end()},
       50,
       {5, 9, 13, 17, 21}},
      {"CornerMenu",
       tables::CornerMenuColumn,
       {tables::CornerMenuRows.items.begin(), tables::CornerMenuRows.items.end()},
       {tables::CornerMenu.items.begin(), tables::CornerMenu.items.end()},
       54,
       {5, 9, 13, 17, 21}},
      {"PartMenu",
       tables::PartMenuColumn,
       {tables::PartMenuRows.items.begin(), tables::PartMenuRows.items.end()},
       {tables::PartMenu.items.begin(), tables::PartMenu.items.end()},
       51,
       {10, 14, 18}},
  };
  for (const MenuCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.rows, c.expected_rows);
    ASSERT_EQ(c.rows.size(), c.labels.size());
    for (std::string_view label : c.labels) EXPECT_EQ(c.column + static_cast<int>(label.size()) + 3, c.right_column);
    for (std::size_t k = 1; k < c.rows.size(); ++k) EXPECT_EQ(c.rows[k] - (c.rows[k - 1] + 2), 2);
    EXPECT_GE(c.column, 1);
    EXPECT_LE(c.right_column, 80);
    EXPECT_LE(c.rows.back() + 2, 25);
  }
}

TEST(Elements, WordsAndCornerIndex) {
  EXPECT_EQ(tables::ElementWords[tables::Air], "AIR");
  EXPECT_EQ(tables::ElementWords[tables::Water], "WATER");
  EXPECT_EQ(tables::ElementWords[tables::Earth], "EARTH");
  EXPECT_EQ(tables::ElementWords[tables::Fire], "FIRE");
  EXPECT_EQ(tables::CornerIndex(tables::Air, tables::Air), 1);
  EXPECT_EQ(tables::CornerIndex(tables::Air, tables::Fire), 4);
  EXPECT_EQ(tables::CornerIndex(tables::Water, tables::Earth), 7);
  EXPECT_EQ(tables::CornerIndex(tables::Earth, tables::Fire), 12);
  EXPECT_EQ(tables::CornerIndex(tables::Fire, tables::Earth), 15);
  EXPECT_EQ(tables::CornerIndex(tables::Fire, tables::Fire), 16);
}

}  // namespace
