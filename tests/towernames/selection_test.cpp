// SelectionIndices: the chosen words as table indices, and what a word that is no Element word
// leaves alone.
#include "towernames/selection.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "tests/towernames/names_program.h"
#include "towernames/rotated_names.h"

namespace {

using namespace names_test;

constexpr std::uint8_t Untouched = 99;

struct IndicesCase {
  const char* tower;
  const char* corner;
  std::uint8_t tower_element, corner_element, union_row, union_column;
};

TEST_F(NamesProgram, SelectionIndicesTurnsTheWordsIntoIndices) {
  const IndicesCase cases[] = {
      {"AIR", "AIR", 1, 1, 1, 2},
      {"WATER", "EARTH", 2, 3, 2, 4},
      {"EARTH", "FIRE", 3, 4, 3, 5},
      {"FIRE", "EARTH", 4, 3, 4, 4},
      {"FIRE", "FIRE", 4, 4, 4, 5},
      // Before the first Lesser Corner is chosen only the tower's outputs are set.
      {"WATER", "", 2, Untouched, 2, Untouched},
      {"", "", Untouched, Untouched, Untouched, Untouched},
      // Whole words, case-sensitive.
      {"earth", "Fire", Untouched, Untouched, Untouched, Untouched},
      {"AI", "FIRES", Untouched, Untouched, Untouched, Untouched},
  };
  for (const IndicesCase& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.tower << "\" / \"" << c.corner << '"');
    towernames::TowerWord = c.tower;
    towernames::CornerWord = c.corner;
    std::uint8_t tower_element = Untouched, corner_element = Untouched, union_row = Untouched, union_column = Untouched;
    towernames::SelectionIndices(tower_element, corner_element, union_row, union_column);
    EXPECT_EQ(tower_element, c.tower_element);
    EXPECT_EQ(corner_element, c.corner_element);
    EXPECT_EQ(union_row, c.union_row);
    EXPECT_EQ(union_column, c.union_column);
  }
}

TEST(RotatedLeft, ReadsTheRowFromLetterKPlusOneAndOnFromTheFirst) {
  const struct {
    const char* row;
    int k;
    const char* rotated;
  } cases[] = {
      {"RZLA", 0, "RZLA"}, {"RZLA", 1, "ZLAR"}, {"RZLA", 2, "LARZ"}, {"RZLA", 3, "ARZL"},
      {"ANAA", 1, "NAAA"}, {"ANAA", 2, "AAAN"}, {"ANAA", 3, "AANA"},
  };
  for (const auto& c : cases) EXPECT_EQ(towernames::RotatedLeft(c.row, c.k), c.rotated) << c.row << " by " << c.k;
}

}  // namespace
