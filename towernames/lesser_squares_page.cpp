#include <cstdint>
#include <string_view>

#include "platform/pc/console.h"
#include "screenkit/screenkit.h"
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
}  // namespace

// The letter in front of all sixteen names is the one in column corner + 1 of the tower's Union
// row, not the first one the Kerubic names take. The page counts on the title bar leaving the
// cursor on row 2.
void LesserSquaresPage() {
  pc::ClrScr();
  std::uint8_t TowerElement = 0, CornerElement = 0, UnionRow = 0, UnionColumn = 0;
  SelectionIndices(TowerElement, CornerElement, UnionRow, UnionColumn);
  const int corner_index = tables::CornerIndex(TowerElement, CornerElement);
  const char U = tables::UnionTablet(UnionRow, UnionColumn);
  screenkit::DrawTitleBar(" WatchTower of " + TowerWord.Text() + ", Corner of " + CornerWord.Text() +
                          " - Lesser Squares");
  EndLines(4);
  screenkit::SetBrightColors();
  pc::WriteLn("The Sixteen Fivefold Names:");
  screenkit::SetNormalColors();
  EndLines(2);
  for (int r = 1; r <= LesserRowCount; ++r) {
    WriteRotatedNames(std::string_view(&U, 1), LesserRows(corner_index, r), "    ");
    if (r < LesserRowCount) EndLines(3);
  }
  PagePrompt();
}

}  // namespace towernames
