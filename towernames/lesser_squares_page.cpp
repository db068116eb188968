#include <cstdint>
#include <string_view>

#include "tables/elements.h"
#include "tables/names_tables.h"
#include "tables/union_tablet.h"
#include "towernames/page_frame.h"
#include "towernames/pages.h"
#include "towernames/rotated_names.h"
#include "towernames/selection.h"

namespace towernames {

namespace {
constexpr int LesserRowCount = 4;
constexpr int FirstNamesRow = 9;
}  // namespace

// The letter in front of all sixteen names is the one in column corner + 1 of the tower's Union
// row, not the first one the Kerubic names take. Each Lesser row's names stand three rows below
// the last.
NamesPage LesserSquaresNames() {
  std::uint8_t TowerElement = 0, CornerElement = 0, UnionRow = 0, UnionColumn = 0;
  SelectionIndices(TowerElement, CornerElement, UnionRow, UnionColumn);
  const int corner_index = tables::CornerIndex(TowerElement, CornerElement);
  const char U = tables::UnionTablet(UnionRow, UnionColumn);
  NamesPage page{" WatchTower of " + TowerWord.Text() + ", Corner of " + CornerWord.Text() + " - Lesser Squares",
                 {Heading(6, "The Sixteen Fivefold Names:")}};
  for (int r = 1; r <= LesserRowCount; ++r)
    page.lines.push_back(NamesRow(FirstNamesRow + (r - 1) * 3,
                                  RotatedNames(std::string_view(&U, 1), LesserRows(corner_index, r)), "    "));
  return page;
}

void LesserSquaresPage() { ShowPage(LesserSquaresNames); }

}  // namespace towernames
