// The per-corner letters of both programs' copies: the invariants each copy keeps, and the two
// letters, and only those, in which the copies differ.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tables/names_tables.h"
#include "tables/union_tablet.h"
#include "tables/viewer_tables.h"

namespace {

// One copy of the per-corner tables, seen through the same lookups whatever its shape.
struct TabletCopy {
  const char* name;
  std::string_view (*angel_names)(int corner_index);
  std::string_view (*command_names)(int corner_index);
  std::string_view (*kerubic_rows)(int corner_index);
  std::string_view (*lesser_rows)(int corner_index, int row);
};

// towernames holds its Sephirotic names as [tower][corner]; CornerIndex walks them in order.
int TowerOf(int corner_index) { return (corner_index - 1) / 4 + 1; }
int CornerOf(int corner_index) { return (corner_index - 1) % 4 + 1; }

const TabletCopy NamesCopy{
    "towernames",
    [](int ci) { return towernames::AngelNames[TowerOf(ci)][CornerOf(ci)]; },
    [](int ci) { return towernames::CommandNames[TowerOf(ci)][CornerOf(ci)]; },
    towernames::KerubicRows,
    towernames::LesserRows,
};
const TabletCopy ViewerCopy{
    "towerview", towerview::AngelNames, towerview::CommandNames, towerview::KerubicRows, towerview::LesserRows,
};

bool AllUpperCase(std::string_view letters) {
  for (char c : letters)
    if (c < 'A' || c > 'Z') return false;
  return true;
}

bool HasTwoEqualRotations(std::string_view row) {
  const std::string doubled = std::string(row) + std::string(row);
  for (std::size_t i = 1; i < row.size(); ++i)
    if (doubled.substr(i, row.size()) == row) return true;
  return false;
}

class EachCopy : public testing::TestWithParam<TabletCopy> {};

TEST_P(EachCopy, EveryEntryHasItsLengthInUpperCaseLetters) {
  const TabletCopy& copy = GetParam();
  for (int ci = 1; ci <= 16; ++ci) {
    SCOPED_TRACE(testing::Message() << "CornerIndex " << ci);
    EXPECT_EQ(copy.angel_names(ci).size(), 6u);
    EXPECT_EQ(copy.command_names(ci).size(), 5u);
    EXPECT_EQ(copy.kerubic_rows(ci).size(), 4u);
    EXPECT_TRUE(AllUpperCase(copy.angel_names(ci)));
    EXPECT_TRUE(AllUpperCase(copy.command_names(ci)));
    EXPECT_TRUE(AllUpperCase(copy.kerubic_rows(ci)));
    for (int row = 1; row <= 4; ++row) {
      EXPECT_EQ(copy.lesser_rows(ci, row).size(), 4u);
      EXPECT_TRUE(AllUpperCase(copy.lesser_rows(ci, row)));
    }
  }
}

TEST_P(EachCopy, TheSephiroticBarsShareTheLetterWhereTheyCross) {
  const TabletCopy& copy = GetParam();
  for (int ci = 1; ci <= 16; ++ci) {
    SCOPED_TRACE(testing::Message() << "CornerIndex " << ci);
    EXPECT_EQ(copy.angel_names(ci)[1], copy.command_names(ci)[2]);
  }
}

// The pages list every rotation of a row; equal rotations would list one name twice.
TEST_P(EachCopy, NoKerubicOrLesserRowHasTwoEqualRotations) {
  const TabletCopy& copy = GetParam();
  for (int ci = 1; ci <= 16; ++ci) {
    SCOPED_TRACE(testing::Message() << "CornerIndex " << ci);
    EXPECT_FALSE(HasTwoEqualRotations(copy.kerubic_rows(ci)));
    for (int row = 1; row <= 4; ++row) EXPECT_FALSE(HasTwoEqualRotations(copy.lesser_rows(ci, row)));
  }
}

// Where a shared table differs between the copies: which entry, which letter, and each side's.
struct Difference {
  std::string table;
  int corner_index;
  int letter;  // 1-based, within the entry
  char viewer;
  char names;
  friend bool operator==(const Difference&, const Difference&) = default;
};

void PrintTo(const Difference& d, std::ostream* os) {
  *os << d.table << " " << d.corner_index << " letter " << d.letter << ": towerview " << d.viewer << ", towernames "
      << d.names;
}

void Compare(const std::string& table, int ci, std::string_view viewer, std::string_view names,
             std::vector<Difference>& out) {
  ASSERT_EQ(viewer.size(), names.size()) << table << " " << ci;
  for (std::size_t i = 0; i < viewer.size(); ++i)
    if (viewer[i] != names[i]) out.push_back({table, ci, static_cast<int>(i) + 1, viewer[i], names[i]});
}

TEST(Copies, DifferInTheFireTowersAirCommandNameAndTheAirTowersFireLesserRowAlone) {
  std::vector<Difference> differences;
  for (int ci = 1; ci <= 16; ++ci) {
    Compare("AngelNames", ci, ViewerCopy.angel_names(ci), NamesCopy.angel_names(ci), differences);
    Compare("CommandNames", ci, ViewerCopy.command_names(ci), NamesCopy.command_names(ci), differences);
    Compare("KerubicRows", ci, ViewerCopy.kerubic_rows(ci), NamesCopy.kerubic_rows(ci), differences);
    for (int row = 1; row <= 4; ++row)
      Compare("LesserRows row " + std::to_string(row), ci, ViewerCopy.lesser_rows(ci, row),
              NamesCopy.lesser_rows(ci, row), differences);
  }
  const std::vector<Difference> expected{
      {"LesserRows row 4", 4, 1, 'P', 'O'},
      {"CommandNames", 13, 4, 'A', 'O'},
  };
  EXPECT_EQ(differences, expected);
  EXPECT_EQ(NamesCopy.command_names(13), "OLOOG");
  EXPECT_EQ(ViewerCopy.command_names(13), "OLOAG");
  EXPECT_EQ(NamesCopy.lesser_rows(4, 4), "OMOX");
  EXPECT_EQ(ViewerCopy.lesser_rows(4, 4), "PMOX");
}

// The first and last entry of each table, as the tablets have them: a lookup that lands one entry
// or one letter off in its block shows here.
TEST_P(EachCopy, TheFirstAndLastEntriesAreTheTabletsLetters) {
  const TabletCopy& copy = GetParam();
  EXPECT_EQ(copy.angel_names(1), "IDOIGO");
  EXPECT_EQ(copy.angel_names(16), "RZIONR");
  EXPECT_EQ(copy.command_names(1), "ARDZA");
  EXPECT_EQ(copy.command_names(16), "NRZFM");
  EXPECT_EQ(copy.kerubic_rows(1), "RZLA");
  EXPECT_EQ(copy.kerubic_rows(16), "ZIZA");
  EXPECT_EQ(copy.lesser_rows(1, 1), "CZNS");
  EXPECT_EQ(copy.lesser_rows(16, 4), "ACAR");
}

INSTANTIATE_TEST_SUITE_P(Tables, EachCopy, testing::Values(NamesCopy, ViewerCopy),
                         [](const testing::TestParamInfo<TabletCopy>& param) { return std::string(param.param.name); });

TEST(UnionTablet, EachRowBelongsToItsElement) {
  const char* const rows[] = {"EXARP", "HCOMA", "NANTA", "BITOM"};
  for (int row = 1; row <= 4; ++row)
    for (int column = 1; column <= 5; ++column)
      EXPECT_EQ(tables::UnionTablet(row, column), rows[row - 1][column - 1]) << "row " << row << ", column " << column;
}

}  // namespace
